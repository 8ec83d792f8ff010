// version: 8
import flash.display.BitmapData;
import flash.geom.*;
import gfx.*;

var bitmap:BitmapData = new BitmapData(4, 4, false, 0), corner:flash.geom.Point, own:Point = new Point();
bitmap.fillRect(new Rectangle(0, 0, 2, 2), 255);
corner = own;
corner.x = corner.y = 1;
trace([bitmap.getPixel(corner.x, corner.y), own.sum(), flash.filters.BitmapFilter(new flash.filters.BlurFilter(3)).blurX]); // expect: 255,2,3
