dynamic intrinsic class Array {
    static var CASEINSENSITIVE:Number, DESCENDING:Number, UNIQUESORT:Number, RETURNINDEXEDARRAY:Number, NUMERIC:Number;

    var length:Number;

    function Array();
    function concat(value):Array;
    function join(separator:String):String;
    function pop();
    function push(value):Number;
    function reverse():Array;
    function shift();
    function slice(start:Number, end:Number):Array;
    function sort(compare, options:Number):Array;
    function sortOn(fieldName, options):Array;
    function splice(start:Number, deleteCount:Number, value):Array;
    function toString():String;
    function unshift(value):Number;
}
