class GreedyGauge extends Gauge {
    static function get scale():Number { return 10 * Gauge.scale; }
    static function rescale(v:Number):Number { scale = v; return scale; }

    function get level():Number { return 100 + super.level; }
}
