intrinsic class TextFormat {
    var align:String, font:String, target:String, url:String;
    var blockIndent:Number, indent:Number, leading:Number, leftMargin:Number, rightMargin:Number;
    var color:Number, size:Number;
    var bold:Boolean, bullet:Boolean, italic:Boolean, underline:Boolean;
    var tabStops:Array;

    function TextFormat();
    function getTextExtent(text:String, width:Number):Object;

    // From SWF 8 on.
    var kerning:Boolean;
    var letterSpacing:Number;
}
