dynamic intrinsic class Object {
    static function registerClass(linkageName:String, theClass:Object):Boolean;

    function Object();
    function addProperty(name:String, getter:Function, setter:Function):Boolean;
    function hasOwnProperty(name:String):Boolean;
    function isPropertyEnumerable(name:String):Boolean;
    function isPrototypeOf(object:Object):Boolean;
    function toString():String;
    function unwatch(name:String):Boolean;
    function valueOf():Object;
    function watch(name:String, callback:Function, userData:Object):Boolean;
}
