intrinsic class flash.geom.Transform {
    var colorTransform:flash.geom.ColorTransform, concatenatedColorTransform:flash.geom.ColorTransform;
    var matrix:flash.geom.Matrix, concatenatedMatrix:flash.geom.Matrix;
    var pixelBounds:flash.geom.Rectangle;

    function Transform(clip:MovieClip);
}
