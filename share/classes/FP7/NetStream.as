dynamic intrinsic class NetStream {
    var bufferLength:Number, bufferTime:Number, bytesLoaded:Number, bytesTotal:Number;
    var currentFps:Number, liveDelay:Number, time:Number;
    var checkPolicyFile:Boolean;
    var onMetaData:Function, onPlayStatus:Function, onStatus:Function;

    function NetStream(connection:NetConnection);
    function attachAudio(microphone):Void;
    function attachVideo(camera):Void;
    function close():Void;
    function pause(isPaused:Boolean):Void;
    function play(name):Void;
    function publish(name, mode:String):Void;
    function receiveAudio(isOn:Boolean):Void;
    function receiveVideo(isOnOrRate):Void;
    function seek(seconds:Number):Void;
    function send(handler:String):Void;
    function setBufferTime(seconds:Number):Void;

    // From SWF 8 on.
    var onCuePoint:Function;
}
