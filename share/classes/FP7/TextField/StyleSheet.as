intrinsic class TextField.StyleSheet {
    var onData:Function, onLoad:Function;

    function StyleSheet();
    function clear():Void;
    function getStyle(name:String):Object;
    function getStyleNames():Array;
    function load(url:String):Boolean;
    function parseCSS(text:String):Boolean;
    function setStyle(name:String, style:Object):Void;
    function transform(style:Object):TextFormat;
}
