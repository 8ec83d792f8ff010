intrinsic class flash.filters.GradientBevelFilter extends flash.filters.BitmapFilter {
    var blurX:Number, blurY:Number, quality:Number, strength:Number, angle:Number, distance:Number;
    var alphas:Array, colors:Array, ratios:Array;
    var knockout:Boolean;
    var type:String;
}
