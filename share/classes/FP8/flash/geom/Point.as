intrinsic class flash.geom.Point {
    static function distance(first, second):Number;
    static function interpolate(first, second, share):Point;
    static function polar(length, radians):Point;

    var x:Number, y:Number, length:Number;

    function Point(x:Number, y:Number);
    function add(other):Point;
    function clone():Point;
    function equals(other):Boolean;
    function normalize(length:Number):Void;
    function offset(x:Number, y:Number):Void;
    function subtract(other):Point;
}
