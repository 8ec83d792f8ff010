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
