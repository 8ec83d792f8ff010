class order.Other extends Base {
    static var seen = _global.prepared;
}
