intrinsic class flash.net.FileReferenceList {
    var fileList:Array;

    function FileReferenceList();
    function addListener(listener:Object);
    function removeListener(listener:Object):Boolean;
    function browse(types:Array):Boolean;
}
