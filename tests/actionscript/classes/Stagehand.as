class Stagehand extends MovieClip {
    static function ord(a, b) { return "own"; }

    function copy(name, depth, properties) { return duplicateMovieClip(name, depth, properties); }
    function remove(other) { setProperty(other, _x, 7); var x = getProperty(other, _x); removeMovieClip(other); return x; }
    function leave() { removeMovieClip(); }
    function own() { return ord(1, 2); }
}
