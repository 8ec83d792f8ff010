import shapes.Square;
import shapes.Shape;

var square:Square = new Square(3);
trace(square.describe()); // expect: a square of area 9 (4 sides)
trace([square instanceof Shape, square instanceof shapes.Measurable, square instanceof shapes.Named]); // expect: true,true,true
trace(square.doubled().area()); // expect: 36

// A method that uses `super` leaves the implicit call alone; a constructor's own call replaces it.
trace(new shapes.Blob().describe()); // expect: a undefined of area 0!
trace(Shape.made); // expect: 3

// A static member lives in the class that declares it.
Square.made += 10;
trace([Square.count(), Shape.count(), square.madeSoFar()]); // expect: 13,13,13

var keys = [];
for (var key in square) keys.push(key);
trace(keys.sort()); // expect: name,side
