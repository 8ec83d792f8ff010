import gfx.*;

class Painter {
    var colour:Color;

    function Painter() { colour = new Color(); }
}
