class order.Race extends Task {
    static var result = new Race().run();

    function step() { return Track.length; }
}
