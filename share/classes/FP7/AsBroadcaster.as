intrinsic class AsBroadcaster {
    static function initialize(source):Void;
}
