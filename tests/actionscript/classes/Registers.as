class Registers extends Gauge {
    // A conversion and an inherited setter run while the registers hold the class.
    static var one = {valueOf: function() { switch (0) { default: return 1; } }};
    static var two = one + 1, three = 3;
    var echo = 1;
    static var four = 4;

    var a, b;

    function assign() {
        watch("a", function(name, old, value) { return _global.disturb(value); });
        b = a = 5;
        return b;
    }
}
