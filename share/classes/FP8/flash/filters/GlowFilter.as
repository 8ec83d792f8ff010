intrinsic class flash.filters.GlowFilter extends flash.filters.BitmapFilter {
    var blurX:Number, blurY:Number, quality:Number, strength:Number, alpha:Number, color:Number;
    var inner:Boolean, knockout:Boolean;
}
