intrinsic class Boolean {
    function Boolean(value);
}
