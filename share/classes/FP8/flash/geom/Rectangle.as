intrinsic class flash.geom.Rectangle {
    var x:Number, y:Number, width:Number, height:Number, left:Number, top:Number, right:Number, bottom:Number;
    var topLeft, bottomRight, size;

    function Rectangle(x:Number, y:Number, width:Number, height:Number);
    function clone():Rectangle;
    function contains(x:Number, y:Number):Boolean;
    function containsPoint(point):Boolean;
    function containsRectangle(other):Boolean;
    function equals(other):Boolean;
    function inflate(x:Number, y:Number):Void;
    function inflatePoint(point):Void;
    function intersection(other):Rectangle;
    function intersects(other):Boolean;
    function isEmpty():Boolean;
    function offset(x:Number, y:Number):Void;
    function offsetPoint(point):Void;
    function setEmpty():Void;
    function union(other):Rectangle;
}
