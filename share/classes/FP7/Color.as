intrinsic class Color {
    function Color(target);
    function getRGB():Number;
    function getTransform():Object;
    function setRGB(colour):Void;
    function setTransform(transform:Object):Void;
}
