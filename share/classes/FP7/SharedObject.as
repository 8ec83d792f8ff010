dynamic intrinsic class SharedObject {
    static function getLocal(name, path, isSecure):SharedObject;
    static function getRemote(name, uri, persistence, isSecure):SharedObject;

    var data;
    var onStatus:Function, onSync:Function;

    function clear():Void;
    function close():Void;
    function connect(connection):Boolean;
    function flush(minimumBytes:Number);
    function getSize():Number;
    function send(handler:String):Void;
    function setFps(updatesPerSecond:Number):Boolean;
}
