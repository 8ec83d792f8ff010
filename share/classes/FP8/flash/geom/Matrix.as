intrinsic class flash.geom.Matrix {
    var a:Number, b:Number, c:Number, d:Number, tx:Number, ty:Number;

    function Matrix();
    function clone():Matrix;
    function concat(second):Void;
    function createBox(scaleX:Number, scaleY:Number):Void;
    function createGradientBox(width:Number, height:Number):Void;
    function deltaTransformPoint(point):flash.geom.Point;
    function identity():Void;
    function invert():Void;
    function rotate(radians:Number):Void;
    function scale(x:Number, y:Number):Void;
    function transformPoint(point):flash.geom.Point;
    function translate(x:Number, y:Number):Void;
}
