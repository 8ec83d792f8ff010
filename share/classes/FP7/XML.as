intrinsic class XML extends XMLNode {
    var contentType:String, docTypeDecl:String, xmlDecl:String;
    var ignoreWhite:Boolean, loaded:Boolean;
    var status:Number;
    var onData:Function, onLoad:Function;

    function XML(text:String);
    function createElement(name:String):XMLNode;
    function createTextNode(text):XMLNode;
    function parseXML(text):Void;
    function addRequestHeader(header, value:String):Void;
    function getBytesLoaded():Number;
    function getBytesTotal():Number;
    function load(url:String):Boolean;
    function send(url:String, window:String):Boolean;
    function sendAndLoad(url:String, receiver:Object):Void;

    // From SWF 8 on.
    var idMap;
    var onHTTPStatus:Function;
}
