class Mover extends MovieClip {
    // Without an instance, this is the method of the timeline.
    static function freeDepth():Number { return getNextHighestDepth(); }

    function step():String {
        _x += 5;
        return _x + " " + getDepth();
    }
}
