class game.Boss extends Level {}
