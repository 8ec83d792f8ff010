var three = {a: 1, b: 2, c: 3}, sum = 0, key;
for (key in three) { if (key == "b") continue; sum += three[key]; }
for (var none in {}) sum = -1;
trace(sum); // expect: 4

// Leaving a loop early leaves no names for an outer loop.
function first(o) { for (var k in o) for (var j in o) return 1; }
var rounds = 0;
for (var outer in three) {
    for (var inner in three) break;
    for (inner in three) switch (1) { case 1: break; }
    rounds += first(three);
}
trace(rounds); // expect: 3
