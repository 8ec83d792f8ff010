intrinsic class flash.filters.BevelFilter extends flash.filters.BitmapFilter {
    var blurX:Number, blurY:Number, quality:Number, strength:Number, angle:Number, distance:Number;
    var highlightAlpha:Number, highlightColor:Number, shadowAlpha:Number, shadowColor:Number;
    var knockout:Boolean;
    var type:String;
}
