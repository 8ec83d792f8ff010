intrinsic class System.IME {
    static var ALPHANUMERIC_FULL:String, ALPHANUMERIC_HALF:String, CHINESE:String, KOREAN:String, UNKNOWN:String;
    static var JAPANESE_HIRAGANA:String, JAPANESE_KATAKANA_FULL:String, JAPANESE_KATAKANA_HALF:String;

    static function addListener(listener);
    static function removeListener(listener):Boolean;
    static function doConversion():Boolean;
    static function getConversionMode():String;
    static function getEnabled():Boolean;
    static function setCompositionString(text):Boolean;
    static function setConversionMode(mode):Boolean;
    static function setEnabled(isOn):Boolean;
}
