intrinsic class flash.filters.ConvolutionFilter extends flash.filters.BitmapFilter {
    var alpha:Number, color:Number, bias:Number, divisor:Number, matrixX:Number, matrixY:Number;
    var clamp:Boolean, preserveAlpha:Boolean;
    var matrix:Array;
}
