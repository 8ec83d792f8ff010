class order.Other extends Parent {
    static var seen = _global.prepared;
}
