intrinsic class Stage {
    static var width:Number, height:Number;
    static var align, displayState, scaleMode, showMenu;

    static function addListener(listener);
    static function removeListener(listener):Boolean;
}
