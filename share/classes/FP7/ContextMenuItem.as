dynamic intrinsic class ContextMenuItem {
    var caption:String;
    var enabled:Boolean, separatorBefore:Boolean, visible:Boolean;
    var onSelect:Function;

    function ContextMenuItem(caption:String, onSelect:Function);
    function copy():ContextMenuItem;
}
