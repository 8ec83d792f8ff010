[Metadata(trace("dropped"))]
var total = 1
#include "parts/add_ten.as"
#include "parts/add_ten.as"
/* Nor does a file
   that is called like a variable make it a class. */
settings = 1;
trace(total + settings); // expect: 22
