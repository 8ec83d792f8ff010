// _root and _global are left out: as members, a subclass would read them from `this`, which not all of its code has.
dynamic intrinsic class MovieClip {
    var _x:Number, _y:Number, _width:Number, _height:Number, _xscale:Number, _yscale:Number, _rotation:Number;
    var _alpha:Number, _xmouse:Number, _ymouse:Number, _highquality:Number, _soundbuftime:Number, tabIndex:Number;
    var _currentframe:Number, _totalframes:Number, _framesloaded:Number;
    var _name:String, _target:String, _droptarget:String, _url:String, _quality:String;
    var _visible:Boolean, _focusrect:Boolean, _lockroot:Boolean, enabled:Boolean, focusEnabled:Boolean;
    var tabChildren:Boolean, tabEnabled:Boolean, trackAsMenu:Boolean, useHandCursor:Boolean;
    var _parent:MovieClip;
    var hitArea, menu;

    var onLoad:Function, onUnload:Function, onData:Function, onEnterFrame:Function;
    var onMouseDown:Function, onMouseMove:Function, onMouseUp:Function, onKeyDown:Function, onKeyUp:Function;
    var onPress:Function, onRelease:Function, onReleaseOutside:Function, onRollOver:Function, onRollOut:Function;
    var onDragOver:Function, onDragOut:Function, onSetFocus:Function, onKillFocus:Function;

    function play():Void;
    function stop():Void;
    function nextFrame():Void;
    function prevFrame():Void;
    function gotoAndPlay(frame):Void;
    function gotoAndStop(frame):Void;

    function attachMovie(linkageName:String, name:String, depth:Number, properties:Object):MovieClip;
    function createEmptyMovieClip(name:String, depth:Number):MovieClip;
    function createTextField(name:String, depth:Number, x:Number, y:Number, width:Number, height:Number);
    function duplicateMovieClip(name:String, depth:Number, properties:Object):MovieClip;
    function removeMovieClip():Void;
    function getDepth():Number;
    function getInstanceAtDepth(depth:Number):MovieClip;
    function getNextHighestDepth():Number;
    function swapDepths(target):Void;

    function getBounds(space):Object;
    function globalToLocal(point:Object):Void;
    function localToGlobal(point:Object):Void;
    function hitTest(x:Number, y:Number, useShape:Boolean):Boolean;
    function setMask(mask):Void;
    function startDrag(lockCentre:Boolean, left:Number, top:Number, right:Number, bottom:Number):Void;
    function stopDrag():Void;

    function attachAudio(source):Void;
    function getBytesLoaded():Number;
    function getBytesTotal():Number;
    function getSWFVersion():Number;
    function getTextSnapshot();
    function getURL(url:String, window:String, method:String):Void;
    function loadMovie(url:String, method:String):Void;
    function loadVariables(url:String, method:String):Void;
    function unloadMovie():Void;

    function clear():Void;
    function lineStyle(thickness:Number, colour:Number, alpha:Number):Void;
    function beginFill(colour:Number, alpha:Number):Void;
    function beginGradientFill(fillType:String, colours, alphas, ratios, matrix):Void;
    function endFill():Void;
    function moveTo(x:Number, y:Number):Void;
    function lineTo(x:Number, y:Number):Void;
    function curveTo(controlX:Number, controlY:Number, x:Number, y:Number):Void;

    // From SWF 8 on.
    var blendMode, filters, opaqueBackground, scale9Grid, scrollRect, transform;
    var cacheAsBitmap:Boolean, forceSmoothing:Boolean;
    function attachBitmap(bitmap, depth:Number, pixelSnapping:String, smoothing:Boolean):Void;
    function beginBitmapFill(bitmap, matrix, repeat:Boolean, smoothing:Boolean):Void;
    function getRect(space):Object;
    function lineGradientStyle(fillType:String, colours, alphas, ratios, matrix):Void;
}
