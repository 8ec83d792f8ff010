// Only the authoring tool keeps custom actions; elsewhere the player has no such object.
intrinsic class CustomActions {
    static function get(name:String):String;
    static function install(name:String, definition:XML):Boolean;
    static function list():Array;
    static function uninstall(name:String):Boolean;
}
