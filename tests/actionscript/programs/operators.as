trace([7 + 2, 7 - 2, 7 * 2, 7 / 2, 7 % 2, "7" + 2]); // expect: 9,5,14,3.5,1,72
trace([1 << 4, -16 >> 2, -16 >>> 28, 6 & 3, 6 | 3, 6 ^ 3, ~5]); // expect: 16,-4,15,2,7,5,-6
trace([1 < 2, 1 > 2, 2 <= 2, 1 >= 2]); // expect: true,false,true,false
trace([1 == "1", 1 === "1", 1 != "1", 1 <> 2, 1 !== "1"]); // expect: true,false,false,true,true
trace([10 - 3 - 2, 2 + 3 * 4, (2 + 3) * 4, 1 << 1 + 1, 1 | 2 ^ 3 & 6, 1 < 2 == true]); // expect: 5,14,20,4,1,true
trace([typeof 1, typeof "", void 1, !0, - -3, +"5" + 1]); // expect: number,string,undefined,true,3,6
trace([[] instanceof Array, (1, 2), 0 ? "a" : 0 ? "b" : "c", 1 ? 0 ? "d" : "e" : "f"]); // expect: true,2,c,e

var o = {p: 1};
loose = 1;
trace([delete o.p, delete loose]); // expect: true,true
trace([o.p, loose]); // expect: undefined,undefined
