intrinsic class Accessibility {
    static function isActive():Boolean;
    static function sendEvent(clip, childId, eventType, isNonHtml):Void;
    static function updateProperties():Void;
}
