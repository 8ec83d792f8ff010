class shapes.Blob extends shapes.Shape {
    function describe():String { return super.describe() + "!"; }
    function Blob() { super.area(); }
}
