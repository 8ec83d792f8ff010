trace(0x1F + 010 + 1e2 + .5 + 1.); // expect: 140.5
trace([2147483647, 2147483648, 0xFFFFFFFF, 0x100000000, 1e999, -Infinity]); // expect: 2147483647,2147483648,4294967295,4294967296,Infinity,-Infinity
trace([null, undefined, true, false,]); // expect: null,undefined,true,false
trace('it\'s' + " \"so\" \\"); // expect: it's "so" \
trace("\u0041\x42\103 \u00e9\xe9\351 \u20AC \uD83D\uDE00 é"); // expect: ABC ééé € 😀 é
var controls = "\b\t\n\v\f\r\478", codes = [];
for (var i = 0; i < controls.length; i++) codes.push(controls.charCodeAt(i));
trace(codes); // expect: 8,9,10,11,12,13,39,56
var o = {get: 1, inner: {list: [2, [3]]}, none: {}};
trace(o.get + o.inner.list[1][0] + [1, 2].length); // expect: 6
