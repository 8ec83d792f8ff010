intrinsic class Number {
    static var MAX_VALUE:Number, MIN_VALUE:Number, NaN:Number, NEGATIVE_INFINITY:Number, POSITIVE_INFINITY:Number;

    function Number(value);
}
