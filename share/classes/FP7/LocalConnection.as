dynamic intrinsic class LocalConnection {
    var allowDomain:Function, allowInsecureDomain:Function, onStatus:Function;

    function LocalConnection();
    function close():Void;
    function connect(name:String):Boolean;
    function domain():String;
    function send(name:String, method:String):Boolean;
}
