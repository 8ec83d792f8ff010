class order.Label {
    function toString() { return "speed " + Config.speed; }
}
