intrinsic class String {
    static function fromCharCode(code):String;

    var length:Number;

    function String(value);
    function charAt(index:Number):String;
    function charCodeAt(index:Number):Number;
    function concat(value):String;
    function indexOf(text:String, start:Number):Number;
    function lastIndexOf(text:String, start:Number):Number;
    function slice(start:Number, end:Number):String;
    function split(separator:String, limit:Number):Array;
    function substr(start:Number, length:Number):String;
    function substring(start:Number, end:Number):String;
    function toLowerCase():String;
    function toUpperCase():String;
}
