class game.Level {
    function name() { return "level of " + Game.lives; }
}
