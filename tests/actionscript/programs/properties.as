var gauge = new Gauge();
gauge.level = 4;
gauge.level++;
trace(gauge.exercise()); // expect: 5 5 7 14 7 20
trace([gauge.level, Gauge.scale, Gauge.initial]); // expect: 10,2,2

// A subclass overrides the getter and inherits the setter.
var greedy = new GreedyGauge();
greedy.level = 1;
trace([greedy.level, GreediestGauge.scale]); // expect: 101,20
trace(GreedyGauge.rescale(3)); // expect: 30

// Each getter reaches the next one up through `super`.
var greediest = new GreediestGauge();
greediest.reset();
trace(greediest.level); // expect: 206

// Every kind of assignment to a property of `super` calls its accessors, and has a value however the setter ends.
var dial = new Dial();
trace(dial.turn()); // expect: 202,304,808,909,909
trace(dial.point(3) + " " + dial.point(-1)); // expect: 3 3
