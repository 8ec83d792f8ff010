dynamic intrinsic class ContextMenu {
    var builtInItems:Object;
    var customItems:Array;
    var onSelect:Function;

    function ContextMenu(onSelect:Function);
    function copy():ContextMenu;
    function hideBuiltInItems():Void;
}
