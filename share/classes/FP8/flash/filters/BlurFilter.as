intrinsic class flash.filters.BlurFilter extends flash.filters.BitmapFilter {
    var blurX:Number, blurY:Number, quality:Number;
}
