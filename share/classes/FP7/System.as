intrinsic class System {
    static var capabilities, security, exactSettings, useCodepage;
    static var onStatus:Function;

    static function setClipboard(text);
    static function showSettings(panel):Void;

    // From SWF 8 on.
    static var IME;
}
