intrinsic class Date {
    static function UTC(year:Number, month:Number, date:Number, hour:Number, minute:Number, second:Number,
                        millisecond:Number):Number;

    function Date();
    function getTime():Number;
    function setTime(milliseconds:Number):Number;
    function getTimezoneOffset():Number;
    function toString():String;
    function valueOf():Number;

    function getYear():Number;
    function getFullYear():Number;
    function getMonth():Number;
    function getDate():Number;
    function getDay():Number;
    function getHours():Number;
    function getMinutes():Number;
    function getSeconds():Number;
    function getMilliseconds():Number;
    function setYear(year:Number):Number;
    function setFullYear(year:Number):Number;
    function setMonth(month:Number):Number;
    function setDate(date:Number):Number;
    function setHours(hour:Number):Number;
    function setMinutes(minute:Number):Number;
    function setSeconds(second:Number):Number;
    function setMilliseconds(millisecond:Number):Number;

    function getUTCYear():Number;
    function getUTCFullYear():Number;
    function getUTCMonth():Number;
    function getUTCDate():Number;
    function getUTCDay():Number;
    function getUTCHours():Number;
    function getUTCMinutes():Number;
    function getUTCSeconds():Number;
    function getUTCMilliseconds():Number;
    function setUTCFullYear(year:Number):Number;
    function setUTCMonth(month:Number):Number;
    function setUTCDate(date:Number):Number;
    function setUTCHours(hour:Number):Number;
    function setUTCMinutes(minute:Number):Number;
    function setUTCSeconds(second:Number):Number;
    function setUTCMilliseconds(millisecond:Number):Number;
}
