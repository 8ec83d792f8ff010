class order.Sub extends Base {
    static var one = new Sub();
}
