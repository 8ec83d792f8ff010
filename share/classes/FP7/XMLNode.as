intrinsic class XMLNode {
    var attributes;
    var childNodes:Array;
    var firstChild:XMLNode, lastChild:XMLNode, nextSibling:XMLNode, previousSibling:XMLNode, parentNode:XMLNode;
    var nodeName:String, nodeValue:String;
    var nodeType:Number;

    function XMLNode(type:Number, value:String);
    function appendChild(child:XMLNode):Void;
    function cloneNode(isDeep:Boolean):XMLNode;
    function hasChildNodes():Boolean;
    function insertBefore(child:XMLNode, sibling:XMLNode):Void;
    function removeNode():Void;

    // From SWF 8 on.
    var localName:String, namespaceURI:String, prefix:String;
    function getNamespaceForPrefix(prefix:String):String;
    function getPrefixForNamespace(uri:String):String;
}
