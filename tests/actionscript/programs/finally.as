var log = [], three = {a: 1, b: 2, c: 3};
for (var i = 0; i < 4; i++) {
    try { try { if (i == 0) continue; if (i == 2) break; } finally { log.push("in" + i); } }
    finally { log.push("out" + i); }
    log.push("end");
}
trace(log); // expect: in0,out0,in1,out1,end,in2,out2

// An exit outlasts a finally block that makes exits of its own.
function busy() { for (var k in three) try { return "busy"; } finally {} }
function kept() { for (var k in three) try { throw 1; } catch (e) { return "kept"; } finally { busy(); } }
function replaced() { try { throw 1; } finally { return "replaced"; } }
function cancelled() { do try { return "wrong"; } finally { break; } while (true); return "cancelled"; }
trace([kept(), replaced(), cancelled()]); // expect: kept,replaced,cancelled

var rounds = 0;
for (var k in three) try { for (var j in three) throw 1; } finally { rounds++; continue; }
trace(rounds); // expect: 3
