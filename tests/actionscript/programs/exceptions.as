import errors.*;

function fail(e) { for (var k in {a: 1, b: 2}) throw e; }
try { trace("a" + fail("x")); } catch (e) { trace("caught " + e); } finally { trace("done"); } // expect: caught x
// expect: done
try {} catch (e) { trace("wrong"); } finally {}

function sort(thrown) {
    try {
        try { fail(thrown); }
        catch (e:Timeout) { return "timeout " + e.message; }
        catch (e:Error) { return "error"; }
        catch (e:String) { return "string"; }
    } catch (e:Object) { return "passed on " + e; }
}
trace([sort(new Timeout()), sort(new Error()), sort("s"), sort(1)]); // expect: timeout late,error,string,passed on 1

try { try { throw 1; } catch (e) { throw e + 1; } finally { trace("cleanup"); } } // expect: cleanup
catch (e) { trace(e); } // expect: 2
