class GreedyGauge extends Gauge {
    function get level():Number { return 100 + super.level; }
}
