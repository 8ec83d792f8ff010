class order.Base {
    static var all = Lists.make();
    static var prepared = _global.prepared = "prepared";
    static var favourite = Sub.one;

    function Base() { all.push(this); }
    static function seen() { return Other.seen; }
}
