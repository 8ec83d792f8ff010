import shapes.*;

var square = new Square(1);
trace([Shape(square) == square, Blob(square), Measurable(square).area(), shapes.Square(5)]); // expect: true,null,1,null
trace([Shape.made, MovieClip(this) == this]); // expect: 1,true
trace([String(1) + 1, Number("1") + 1, Boolean(1), Array(3).length, typeof Object(1), typeof Date(1)]); // expect: 11,2,true,3,object,string
