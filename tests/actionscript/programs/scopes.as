trace(new Scopes().run()); // expect: parameter,enclosing,later,function,caught,member,method,false,static
trace([Scopes.first, Scopes.second, Scopes.third, new Scopes().sum, Scopes.last]); // expect: 1,3,3,5,last
trace(new Scopes().note()); // expect: noted

// The script's own names hide classes, packages and built-ins, also before they are declared.
import shapes.Square;
function area() { return new Square(shapes).area(); }
var shapes = 2;
trace([area(), getTimer(), Gauge(1)]); // expect: 4,own timer,own 1
function early() { return [chr(1, 2), Color(1, 2), newline]; }
newline = "own line";
trace(early()); // expect: own chr,own colour,own line
function chr(a, b) { return "own chr"; }
function Color(a, b) { return "own colour"; }
function getTimer() { return "own timer"; }
function Gauge(v) { return "own " + v; }
