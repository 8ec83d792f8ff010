class Registers extends Gauge {
    // A conversion and an inherited setter run while the registers hold the class.
    static var one = {valueOf: function() { switch (0) { default: return 1; } }};
    static var two = one + 1;
    var echo = 1, last = "last";

    var a, b;

    function assign() {
        watch("a", function(name, old, value) { return _global.disturb(value); });
        b = a = 5;
        return b;
    }
}
