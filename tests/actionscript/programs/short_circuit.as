function loud(value) { trace("ran " + value); return value; }
trace(0 || "b"); // expect: b
trace("a" || loud(1)); // expect: a
trace(0 && loud(2)); // expect: 0
trace(1 && loud(3)); // expect: ran 3
// expect: 3
trace(null && 1 || 2 && 3 || 4); // expect: 3
false || loud(4); // expect: ran 4
