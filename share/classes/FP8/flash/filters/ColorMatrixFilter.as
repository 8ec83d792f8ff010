intrinsic class flash.filters.ColorMatrixFilter extends flash.filters.BitmapFilter {
    var matrix:Array;
}
