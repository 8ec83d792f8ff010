class Placer extends MovieClip {
    static var count = 0;
    var step = 5, label = "own";

    function get twice() { return 2 * step; }
    function name() { return label; }

    function place(clip) {
        with (clip) { _x = 40; _y += step; count++; }
        return [clip._x, clip._y, _x, count];
    }

    function read(outer, inner) {
        with (outer) with (inner) return [label, step, twice, name()].join(" ");
    }

    function readers(objects) {
        var made = [];
        for (var i = 0; i < objects.length; i++)
            with (objects[i]) { made.push(function() { return named(); function named() { return label; } }); continue; }
        return made;
    }

    function hoisted(other) { with (other) { function own() { return label; } } return own.call(this); }

    static function labelOf(placer) { with (placer) return label; }
}
