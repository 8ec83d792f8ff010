class order.Game {
    static var instance = new Game();
    static var text = "" + new Label();
    var speed;

    function Game() { speed = Config.speed; }
}
