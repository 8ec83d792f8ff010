intrinsic class XMLSocket {
    var onClose:Function, onConnect:Function, onData:Function, onXML:Function;

    function XMLSocket();
    function close():Void;
    function connect(host:String, port:Number):Boolean;
    function send(message):Void;
}
