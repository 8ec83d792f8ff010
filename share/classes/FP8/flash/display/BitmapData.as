intrinsic class flash.display.BitmapData {
    static function loadBitmap(linkageName):BitmapData;

    var width:Number, height:Number;
    var rectangle:flash.geom.Rectangle;
    var transparent:Boolean;

    function BitmapData(width:Number, height:Number, transparent:Boolean, colour:Number);
    function clone():BitmapData;
    function compare(other:BitmapData);
    function dispose():Void;

    function getColorBoundsRect(mask:Number, colour:Number, isMatch:Boolean):flash.geom.Rectangle;
    function getPixel(x:Number, y:Number):Number;
    function getPixel32(x:Number, y:Number):Number;
    function hitTest(point, alphaThreshold:Number, other):Boolean;
    function setPixel(x:Number, y:Number, colour:Number):Void;
    function setPixel32(x:Number, y:Number, colour:Number):Void;

    function colorTransform(area, transform):Void;
    function draw(source):Void;
    function fillRect(area, colour:Number):Void;
    function floodFill(x:Number, y:Number, colour:Number):Void;
    function noise(seed:Number):Void;
    function perlinNoise(baseX:Number, baseY:Number, octaves:Number, seed:Number, tiles, isFractal):Void;
    function scroll(x:Number, y:Number):Void;

    function applyFilter(source:BitmapData, area, point, filter):Number;
    function copyChannel(source:BitmapData, area, point, sourceChannel:Number, channel:Number):Void;
    function copyPixels(source:BitmapData, area, point):Void;
    function generateFilterRect(area, filter):flash.geom.Rectangle;
    function merge(source:BitmapData, area, point, red:Number, green:Number, blue:Number, alpha:Number):Void;
    function paletteMap(source:BitmapData, area, point):Void;
    function pixelDissolve(source:BitmapData, area, point):Number;
    function threshold(source:BitmapData, area, point, operation:String, threshold:Number):Number;
}
