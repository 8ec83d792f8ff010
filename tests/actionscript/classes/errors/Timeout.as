class errors.Timeout extends Error {
    var message:String = "late";
}
