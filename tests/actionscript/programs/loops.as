var log = [];
for (var i = 0, j = 9; i < 5; i++, j--) {
    if (i == 1) continue;
    else if (i == 3) break;
    else log.push(i + j * 10);
}
for (;;) break;
while (i > 0) if (--i == 1) continue; else log.push(i);
do { if (i++ == 0) continue; log.push("d" + i); } while (i < 3)
if (true) if (false) log.push("no"); else log.push("inner"); else ;
trace(log); // expect: 90,72,2,0,d2,d3,inner
