dynamic intrinsic class LoadVars {
    var contentType:String;
    var loaded:Boolean;
    var onData:Function, onLoad:Function;

    function LoadVars();
    function decode(query:String):Void;
    function addRequestHeader(header, value:String):Void;
    function getBytesLoaded():Number;
    function getBytesTotal():Number;
    function load(url:String):Boolean;
    function send(url:String, window:String, method:String):Boolean;
    function sendAndLoad(url:String, receiver:Object, method:String):Boolean;

    // From SWF 8 on.
    var onHTTPStatus:Function;
}
