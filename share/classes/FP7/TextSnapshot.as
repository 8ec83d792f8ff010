intrinsic class TextSnapshot {
    function findText(start:Number, text:String, matchesCase:Boolean):Number;
    function getCount():Number;
    function getSelected(start:Number, end:Number):Boolean;
    function getSelectedText(withLineEnds:Boolean):String;
    function getText(start:Number, end:Number, withLineEnds:Boolean):String;
    function getTextRunInfo(start:Number, end:Number):Array;
    function hitTestTextNearPos(x:Number, y:Number, distance:Number):Number;
    function setSelectColor(colour:Number):Void;
    function setSelected(start:Number, end:Number, isSelected:Boolean):Void;
}
