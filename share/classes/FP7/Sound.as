intrinsic class Sound {
    var duration:Number, position:Number;
    var id3:Object;
    var onID3:Function, onLoad:Function, onSoundComplete:Function;

    function Sound(target:Object);
    function attachSound(linkageName:String):Void;
    function getBytesLoaded():Number;
    function getBytesTotal():Number;
    function getPan():Number;
    function getTransform():Object;
    function getVolume():Number;
    function loadSound(url:String, isStreaming:Boolean):Void;
    function setPan(pan:Number):Void;
    function setTransform(transform:Object):Void;
    function setVolume(volume:Number):Void;
    function start(secondOffset:Number, loops:Number):Void;
    function stop(linkageName:String):Void;
}
