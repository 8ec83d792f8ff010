intrinsic class Error {
    var message:String, name:String;

    function Error(message:String);
    function toString():String;
}
