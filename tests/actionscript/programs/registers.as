// Script also runs where no call is written, and uses the registers there.
var runs = 0;
_global.disturb = function(value) { runs++; switch ("other") { default: return value; } };
var one = {valueOf: function() { return disturb(1); }}, a, b, list = [0, 0];

function route(v) { switch ("end") { case "a" + v: case -v: case v < 1: return "wrong"; case "end": return "end"; } }
function bump(items, v) { runs = 0; items[+v] += 1; items[v * 1]++; return items + " " + runs; }
trace(route(one) + " " + bump(list, one)); // expect: end 0,2 2

watch("a", function(name, old, value) { return disturb(value); });
b = a = 5;
trace([b, new Registers().assign()]); // expect: 5,5
trace([++a]); // expect: 6

runs = 0;
addProperty("p", function() { return disturb(1); }, disturb);
switch (2) { case p: break; case 2: trace(p++ + " " + runs); } // expect: 1 3
trace([Registers.two, Registers.three, Registers.four]); // expect: 2,3,4
