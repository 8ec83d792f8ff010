intrinsic class flash.net.FileReference {
    var creationDate:Date, modificationDate:Date;
    var creator:String, name:String, postData:String, type:String;
    var size:Number;

    function FileReference();
    function addListener(listener:Object);
    function removeListener(listener:Object):Boolean;
    function browse(types:Array):Boolean;
    function cancel():Void;
    function download(url:String, fileName:String):Boolean;
    function upload(url:String):Boolean;
}
