class circle.Base {
    static var standard:Base = new Derived();
    var word:String = "base";

    static function make():Derived { return new Derived(); }
}
