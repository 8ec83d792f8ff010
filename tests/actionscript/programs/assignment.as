var a, b, o = {n: 1};
a = b = o.n = 6;
trace([a, b, o.n]); // expect: 6,6,6
a *= 4; a /= 2; a %= 7; a += 10; a -= 1; a <<= 3; a >>= 1; a >>>= 1; a &= 13; a ^= 5; a |= 2;
trace(a); // expect: 11
trace(a++ + " " + ++a + " " + a-- + " " + --a); // expect: 11 13 13 11
trace(o.n++ + " " + ++o.n + " " + (o.n += 2)); // expect: 6 8 10
a
++b
trace([a, b]); // expect: 11,7

// The object and the index of a target are evaluated once.
var list = [10, 20, 30], i = 0, calls = 0;
function fetch() { calls++; return o; }
list[i++] += 1;
trace(list[i++]++ + " " + --list[i++]); // expect: 20 29
fetch().n += 1; fetch().n++; ++fetch().n;
trace([list, i, calls, o.n]); // expect: 11,21,29,3,3,13

// Accessors run once, and the value survives one that uses the registers.
var reads = 0;
o.addProperty("p", function() { reads++; return 1; }, function(v) { switch ("other") { default: } });
trace([o.p = 5, o.p += 5, ++o.p, o.p++]); // expect: 5,6,2,1
trace(reads); // expect: 3
with (o) trace([p = 7, p++]); // expect: 7,1

// An increment at the start of a statement has its value where an operator goes on with it.
++o.p == 2 && trace("two"); // expect: two

// A local too may be an accessor of the object of a `with`.
function shadowed(p) { with (o) return p = 8; }
trace(shadowed(0)); // expect: 8
