dynamic intrinsic class TextField {
    static function getFontList():Array;

    var _x:Number, _y:Number, _width:Number, _height:Number, _xscale:Number, _yscale:Number, _rotation:Number;
    var _alpha:Number, _xmouse:Number, _ymouse:Number, _highquality:Number, _soundbuftime:Number, tabIndex:Number;
    var _name:String, _target:String, _url:String, _quality:String;
    var _visible:Boolean, tabEnabled:Boolean;
    var _parent:MovieClip;
    var autoSize, menu, styleSheet;

    var text:String, htmlText:String, restrict:String, type:String, variable:String;
    var length:Number, maxChars:Number, textColor:Number, textWidth:Number, textHeight:Number;
    var backgroundColor:Number, borderColor:Number;
    var scroll:Number, maxscroll:Number, bottomScroll:Number, hscroll:Number, maxhscroll:Number;
    var background:Boolean, border:Boolean, condenseWhite:Boolean, embedFonts:Boolean, html:Boolean;
    var mouseWheelEnabled:Boolean, multiline:Boolean, password:Boolean, selectable:Boolean, wordWrap:Boolean;

    var onChanged:Function, onScroller:Function, onSetFocus:Function, onKillFocus:Function;

    function addListener(listener:Object):Boolean;
    function removeListener(listener:Object):Boolean;
    function getDepth():Number;
    function getNewTextFormat();
    function setNewTextFormat(format):Void;
    function getTextFormat(beginIndex:Number, endIndex:Number);
    function setTextFormat(beginIndex:Number, endIndex:Number, format):Void;
    function removeTextField():Void;
    function replaceSel(text:String):Void;
    function replaceText(beginIndex:Number, endIndex:Number, text:String):Void;

    // From SWF 8 on.
    var antiAliasType:String, gridFitType:String;
    var sharpness:Number, thickness:Number;
    var filters;
}
