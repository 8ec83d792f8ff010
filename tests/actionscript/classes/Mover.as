class Mover extends MovieClip {
    function step():String {
        _x += 5;
        return _x + " " + getDepth();
    }
}
