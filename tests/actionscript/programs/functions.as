trace(later()); // expect: hoisted
function later() { return inner(); function inner() { return "hoisted"; } }

var counter = function(start) {
    return next;
    function next() { return ++start; }
};
var count = counter(1);
count();
trace([count(), typeof next, typeof inner]); // expect: 3,undefined,undefined

function nothing() {
    return
    1;
}
trace(nothing()); // expect: undefined

// A variable is local to all of its function, whether or not its `var` has run.
var x = "outer", y = "outer";
function locals(flag) {
    x = "inner";
    if (flag) var y = 1; else y = 2;
    var x;
    return x + y;
}
trace([locals(false), x, y]); // expect: inner2,outer,outer

// So is one that only an inner function uses, however deep, or before the `var` that stands above it.
function closure(flag) { if (flag) var y = 5; (function() { (function() { y = 2; })(); })(); return y; }
function named() { assign(); var y; function assign() { y = 4; } return y; }
trace(closure(false) + " " + named() + " " + y); // expect: 2 4 outer

// A `var` may be skipped with its case or its loop.
function skipped(v) { switch (v) { case 0: var x; case 1: x = 1; } for (var y in {}); y = 1; }
skipped(1);
trace([x, y]); // expect: outer,outer
