function route(v) {
    var path = "";
    switch (v) {
    case 1: case 2: path += "a";
    default: path += "d";
    case 3: path += "c"; break;
    case "1": switch (v) { case 0: break; default: path += "n"; }
    case 4:
    }
    return path;
}
trace([route(2), route(9), route(3), route("1"), route(4)]); // expect: adc,dc,c,n,

function defaultFirst(v) { switch (v) { default: return "d"; case 1: return "one"; } }
function defaultOnly(v) { switch (v) { default: return "only"; } }
trace([defaultFirst(1), defaultFirst(2), defaultOnly(3)]); // expect: one,d,only

var a, n = 0;
function clobber(v) { return a = v; }
switch (5) { case clobber(1): case ++n: case a = 2: trace("wrong"); break; case 5: trace("five"); } // expect: five

for (n = 0; n < 3; n++) { switch (n) { case 0: continue; case 1: break; } trace(n); } // expect: 1
// expect: 2
