class gfx.Point extends flash.geom.Point {
    function sum():Number { return x + y; }
}
