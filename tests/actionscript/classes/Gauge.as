class Gauge {
    private var value:Number = 0;
    private var box:Object;
    private static var factor:Number = 1;
    static var initial = Gauge.scale = 2;

    function get level():Number { return value; }
    function set level(v:Number):Void { value = v; }
    function get holder():Object { return box; }
    function set holder(v:Object):Void { box = v; }
    function get doubler():Function { return function(v) { return v * 2; }; }
    function set hidden(v:Number):Void { value = v; }
    function set echo(v):Void { switch (v) { default: } }
    static function get scale():Number { return factor; }
    static function set scale(v:Number):Void { factor = v; }

    function exercise():String {
        var log = [level];
        log.push(level++);
        log.push(++level);
        log.push(level *= scale);
        holder = {x: 1};
        holder.x = 7;
        log.push(box.x);
        log.push(doubler(hidden = 10));
        return log.join(" ");
    }
}
