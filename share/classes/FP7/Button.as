intrinsic class Button {
    var _x:Number, _y:Number, _width:Number, _height:Number, _xscale:Number, _yscale:Number, _rotation:Number;
    var _alpha:Number, _xmouse:Number, _ymouse:Number, _highquality:Number, _soundbuftime:Number, tabIndex:Number;
    var _name:String, _target:String, _url:String, _quality:String;
    var _visible:Boolean, _focusrect:Boolean, enabled:Boolean, tabEnabled:Boolean, trackAsMenu:Boolean;
    var useHandCursor:Boolean;
    var _parent:MovieClip;
    var menu;

    var onPress:Function, onRelease:Function, onReleaseOutside:Function, onRollOver:Function, onRollOut:Function;
    var onDragOver:Function, onDragOut:Function, onKeyDown:Function, onKeyUp:Function;
    var onSetFocus:Function, onKillFocus:Function;

    function getDepth():Number;

    // From SWF 8 on.
    var blendMode, filters, scale9Grid;
    var cacheAsBitmap:Boolean;
}
