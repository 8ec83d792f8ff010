intrinsic class flash.external.ExternalInterface {
    static var available:Boolean;

    static function addCallback(name, instance, method):Boolean;
    static function call(name);
}
