intrinsic class Camera {
    static var names:Array;
    static function get(index):Camera;

    var activityLevel:Number, bandwidth:Number, currentFps:Number, fps:Number, index:Number, quality:Number;
    var width:Number, height:Number, keyFrameInterval:Number, motionLevel:Number, motionTimeOut:Number;
    var name:String;
    var loopback:Boolean, muted:Boolean;
    var onActivity:Function, onStatus:Function;

    function setKeyFrameInterval(frames:Number):Void;
    function setLoopback(isCompressed:Boolean):Void;
    function setMode(width:Number, height:Number, fps:Number, favoursArea:Boolean):Void;
    function setMotionLevel(level:Number, timeOut:Number):Void;
    function setQuality(bandwidth:Number, quality:Number):Void;
}
