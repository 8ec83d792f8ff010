intrinsic class Key {
    static var BACKSPACE:Number, CAPSLOCK:Number, CONTROL:Number, DELETEKEY:Number, ENTER:Number, ESCAPE:Number;
    static var ALT:Number, INSERT:Number, SHIFT:Number, SPACE:Number, TAB:Number, HOME:Number, END:Number;
    static var LEFT:Number, RIGHT:Number, UP:Number, DOWN:Number, PGUP:Number, PGDN:Number;

    static function addListener(listener);
    static function removeListener(listener):Boolean;
    static function getAscii():Number;
    static function getCode():Number;
    static function isDown(code):Boolean;
    static function isToggled(code):Boolean;

    // From SWF 8 on.
    static function isAccessible():Boolean;
}
