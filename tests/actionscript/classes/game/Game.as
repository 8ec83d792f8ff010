class game.Game {
    static var lives = 3;

    function play() {
        try { throw "text"; } catch (e:String) { return [lives, new Level().name(), new game.Level().name(), Math.abs(-1)]; }
    }
}
