intrinsic class Microphone {
    static var names:Array;
    static function get(index):Microphone;

    var activityLevel:Number, gain:Number, index:Number, rate:Number, silenceLevel:Number, silenceTimeOut:Number;
    var name:String;
    var muted:Boolean, useEchoSuppression:Boolean;
    var onActivity:Function, onStatus:Function;

    function setGain(gain:Number):Void;
    function setRate(kilohertz:Number):Void;
    function setSilenceLevel(level:Number, timeOut:Number):Void;
    function setUseEchoSuppression(isOn:Boolean):Void;
}
