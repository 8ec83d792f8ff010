intrinsic class MovieClipLoader {
    var checkPolicyFile:Boolean;

    function MovieClipLoader();
    function addListener(listener:Object);
    function removeListener(listener:Object):Boolean;
    function getProgress(target):Object;
    function loadClip(url:String, target):Boolean;
    function unloadClip(target):Boolean;
}
