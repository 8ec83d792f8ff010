var o = {p: 1}, p = "outer", log = [];
with (o) { p = p + 1; }
trace([o.p, p]); // expect: 2,outer

for (var i = 0; i < 5; i++) {
    with (o) with ({}) { if (i == 1) continue; if (i == 3) break; }
    log.push(i + p);
}
while (i++ < 5) { log.push(p); with (o) continue; }
function read() { for (var k in o) with (o) return p; }
function guarded() { try { with (o) return p; return "wrong"; } finally {} }
trace([log, read(), guarded()]); // expect: 0outer,2outer,outer,outer,2,2

// A body that is skipped for want of an object does not repeat the exit of the round before.
log = [];
for (i = 0; i < 2; i++) { with ([o][i]) continue; log.push(i); }
trace(log); // expect: 1

// In a class too, the object of a `with` comes before the members of `this`.
var placer = createEmptyMovieClip("placer", 1), reads = 0, watched = {};
placer.__proto__ = Placer.prototype;
trace(placer.place(createEmptyMovieClip("clip", 2))); // expect: 40,5,0,1
trace(placer.read({label: "outer", step: 1}, {label: undefined})); // expect: undefined 1 10 own
watched.addProperty("step", function() { return ++reads; }, null);
trace(placer.read({label: "outer", name: placer.name}, {__proto__: watched})); // expect: outer 1 10 outer
var readers = placer.readers([{label: "first"}, {label: "second"}]);
trace([readers[0](), readers[1](), Placer.labelOf(placer), placer.hoisted({label: 0})]); // expect: first,second,own,own
