intrinsic class Video {
    var _x:Number, _y:Number, _width:Number, _height:Number, _xscale:Number, _yscale:Number, _rotation:Number;
    var _alpha:Number, _xmouse:Number, _ymouse:Number, width:Number, height:Number, deblocking:Number;
    var _name:String;
    var _visible:Boolean, smoothing:Boolean;
    var _parent:MovieClip;

    function attachVideo(source):Void;
    function clear():Void;
}
