intrinsic class flash.geom.ColorTransform {
    var redMultiplier:Number, greenMultiplier:Number, blueMultiplier:Number, alphaMultiplier:Number;
    var redOffset:Number, greenOffset:Number, blueOffset:Number, alphaOffset:Number, rgb:Number;

    function ColorTransform();
    function concat(second:ColorTransform):Void;
}
