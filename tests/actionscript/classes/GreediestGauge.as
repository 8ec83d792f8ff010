class GreediestGauge extends GreedyGauge {
    function get level():Number { return 2 * super.level; }
    function reset() { super.level = 3; }
}
