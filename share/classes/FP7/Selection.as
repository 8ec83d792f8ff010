intrinsic class Selection {
    static function addListener(listener);
    static function removeListener(listener):Boolean;
    static function getBeginIndex():Number;
    static function getCaretIndex():Number;
    static function getEndIndex():Number;
    static function getFocus():String;
    static function setFocus(target):Boolean;
    static function setSelection(beginIndex, endIndex):Void;
}
