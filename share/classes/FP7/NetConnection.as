dynamic intrinsic class NetConnection {
    var isConnected:Boolean;
    var uri:String;
    var onResult:Function, onStatus:Function;

    function NetConnection();
    function addHeader(name:String, isRequired:Boolean, value):Void;
    function call(method:String, responder:Object):Void;
    function close():Void;
    function connect(uri:String):Boolean;
}
