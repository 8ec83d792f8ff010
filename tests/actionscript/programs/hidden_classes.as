// version: 6, 7
// Class code reaches classes whatever the timeline's variables are called; version 6 even ignores their case.
var game = new game.Game(), math = 0;
this.Math = 0;
trace(game.play()); // expect: 3,level of 3,level of 3,1

function local() { var shapes = new shapes.Square(2); return shapes.area(); }
trace(local()); // expect: 4
function parameter(Key) { var Key = Key.LEFT; return Key; }
trace(parameter({LEFT: "own"})); // expect: own
