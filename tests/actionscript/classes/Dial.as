class Dial extends GreedyGauge {
    // Neither of these may run when `super` is meant.
    function get level():Number { return -1; }
    function set level(v:Number):Void { trace("wrong"); }

    function get angle():Number { return value; }
    function set angle(v:Number):Void {
        if (v < 0) return;
        try { return; } finally { value = v; }
    }

    function turn() {
        super.level += 2;
        var log = [super.level++];
        log.push(++super.level);
        log.push(super.level *= 2);
        log.push(super.hidden = super.level + 1);
        return log.concat(value);
    }
    function point(v) { return angle = v; }
}
