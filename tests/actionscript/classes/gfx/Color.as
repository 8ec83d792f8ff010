class gfx.Color {
    static function mixed():Color { return new Color(); }
    function kind():String { return "own"; }
}
