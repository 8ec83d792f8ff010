function adder(a) { return function(b) { return a + b; }; }
trace(adder(1)(2)); // expect: 3
trace((function(x) { return x * 2; })(4)); // expect: 8
var o = {name: "o", who: function() { return this.name; }, self: function() { return this; }};
trace([o.who(), o["who"](), (o.who)(), o.self().self().who()]); // expect: o,o,o,o

function Point(x) { this.x = x; }
var makers = [null, Point], i = 1;
o.Point = Point;
trace([new Point(1).x, new makers[i](2).x, new o.Point(3).x, new (0 || Point)(4).x, new this.Point(5).x]); // expect: 1,2,3,4,5
trace((new Point) instanceof Point); // expect: true
trace("a" + ["x", "y"][0, 1]); // expect: ay

trace([typeof getTimer(), random(1)]); // expect: number,0
getTimer(trace("argument")); // expect: argument
