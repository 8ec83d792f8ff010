class shapes.Square extends Shape {
    var side:Number, sides:Number = 4;

    function Square(side:Number) {
        super("square");
        this.side = side;
    }

    function area():Number { return side * side; }
    function describe():String { return super.describe() + " (" + sides + " sides)"; }
    function doubled(shapes):Square { return new Square(side * 2); }
    function madeSoFar():Number { return made; }
}
