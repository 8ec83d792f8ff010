interface shapes.Named {
    function describe():String;
}
