// Counts up to a goal, and then starts again.
class Tally {
    private var goal:Number;
    private var total:Number = 0;

    function Tally(goal:Number) {
        this.goal = goal;
    }

    function add(step:Number):Void {
        total = (total + step) % (goal + 1);
    }

    function get percent():Number {
        return 100 * total / goal;
    }

    function get label():String {
        return total + " of " + goal;
    }
}
