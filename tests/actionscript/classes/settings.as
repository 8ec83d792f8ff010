trace("a script, not a class");
