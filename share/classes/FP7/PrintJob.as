intrinsic class PrintJob {
    var pageWidth:Number, pageHeight:Number, paperWidth:Number, paperHeight:Number;
    var orientation:String;

    function PrintJob();
    function addPage(target, area:Object, options:Object, frame:Number):Boolean;
    function send():Void;
    function start():Boolean;
}
