class Scopes {
    // Each of these uses the registers that hold the class while it is being defined.
    static var first = 0;
    static var second = (first = 1) + 2;
    static var third = compute();
    var two = 2, sum = two + compute();
    var callback = function() { return "method"; };
    static var last = "last";

    var a = "member", b = "member", c = "member", e = "member", key;

    static function compute() { switch (3) { case 3: return second++, --second; } }
    static function random(x, y) { return "static"; }
    function d() { return "wrong"; }

    function Note() { a = "noted"; }
    function note() { [Note()]; return a; }

    function run() { return probe("parameter").concat(hasOwnProperty("a"), random(1, 2)); }

    function probe(a) {
        var b = "enclosing";
        var read = function() { return [a, b, c, d()]; };
        var c = "later";
        var log = read();
        function d() { return "function"; }
        try { throw "caught"; } catch (e) { log.push(e); }
        for (key in {callback: 1});
        return log.concat(e, this[this.key]());
    }
}
