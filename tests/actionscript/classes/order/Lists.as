class order.Lists {
    static function make() { return []; }
}
