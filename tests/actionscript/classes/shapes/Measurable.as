interface shapes.Measurable extends shapes.Named {
    function area():Number;
}
