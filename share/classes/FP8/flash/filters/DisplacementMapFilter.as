intrinsic class flash.filters.DisplacementMapFilter extends flash.filters.BitmapFilter {
    var alpha:Number, color:Number, componentX:Number, componentY:Number, scaleX:Number, scaleY:Number;
    var mapBitmap:flash.display.BitmapData;
    var mapPoint;
    var mode:String;
}
