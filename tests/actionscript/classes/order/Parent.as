class order.Parent {
    static var all = Lists.make();
    static var prepared = _global.prepared = "prepared";
    static var favourite = Sub.one;

    function Parent() { all.push(this); }
    static function seen() { return Other.seen; }
}
