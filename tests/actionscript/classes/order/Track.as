class order.Track {
    static var length = Lists.make().length + 400;

    static function race() { return new Race(); }
}
