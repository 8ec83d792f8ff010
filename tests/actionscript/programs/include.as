[Metadata(trace("dropped"))]
var total = 1
#include "parts/add_ten.as"
#include "parts/add_ten.as"
/* Nor does a file
   that is called like a variable make it a class. */
settings = 1;
trace(total + settings); // expect: 22

// What only looks like metadata is an array.
function Count() { trace(++total); }
[trace("array")]; // expect: array
[Count][0](); // expect: 22
[Later()] // expect: later
function Later() { trace("later"); }
