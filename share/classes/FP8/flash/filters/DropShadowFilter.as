intrinsic class flash.filters.DropShadowFilter extends flash.filters.BitmapFilter {
    var blurX:Number, blurY:Number, quality:Number, strength:Number, angle:Number, distance:Number;
    var alpha:Number, color:Number;
    var hideObject:Boolean, inner:Boolean, knockout:Boolean;
}
