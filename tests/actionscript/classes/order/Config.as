class order.Config {
    static var base = 5;
    static var speed = base * 2;
    static var owner:Game;
}
