class circle.Derived extends Base {
    static var label:String = Base.standard.greet() + "!";

    function greet():String { return "derived of " + word; }
}
