intrinsic class Mouse {
    static function addListener(listener);
    static function removeListener(listener):Boolean;
    static function hide():Number;
    static function show():Number;
}
