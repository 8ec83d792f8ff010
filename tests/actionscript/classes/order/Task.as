class order.Task {
    function run() { return this.step(); }
}
