class order.Sub extends Parent {
    static var one = new Sub();
}
