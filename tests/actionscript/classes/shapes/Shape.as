import shapes.Measurable;

[Metadata("ignored")]
class shapes.Shape implements Measurable {
    static var made:Number = 0;
    private var name:String;

    public function Shape(name:String) {
        this.name = name;
        made++;
    }

    [Metadata(value = 1)]
    function area():Number { return 0; }
    function describe():String { return "a " + name + " of area " + area(); }
    static function count():Number { return Shape.made; }
}
Text after the class is # never read.
