// version: 6, 7, 8
var clip = createEmptyMovieClip("clip", 1), i = 1;
set("v" + i, ++i);
trace([eval("v" + 1), eval("clip")._name, int(-2.7), chr(65), ord("B"), ord(newline)]); // expect: 2,clip,-2,A,66,10
trace([targetPath(clip), getVersion() == System.capabilities.version, typeof stopAllSounds()]); // expect: _level0.clip,true,undefined
setProperty("clip", _x, 30);
trace([clip._x, getProperty(clip, _name), getProperty(clip, 0)]); // expect: 30,clip,30

duplicateMovieClip(clip, "twin", "5");
duplicateMovieClip("clip", "third", ++i);
trace([twin._x, twin.getDepth(), third.getDepth()]); // expect: 30,5,3
removeMovieClip(twin);
with (third) removeMovieClip();
trace([typeof twin, typeof third, typeof clip]); // expect: undefined,undefined,movieclip

// In a subclass of MovieClip the arguments tell the action from the method, if need be when they are known.
var hand = createEmptyMovieClip("hand", 2);
hand.__proto__ = Stagehand.prototype;
trace(hand.copy("byMethod", 6, {_x: 9})._x); // expect: 9
hand.copy(clip, "byAction", 7);
trace([hand.remove(byAction), typeof hand, hand.own()]); // expect: 7,movieclip,own
hand.leave();
trace([typeof byAction, typeof _root.hand._name]); // expect: undefined,undefined

// These show only in a later frame.
var box = createEmptyMovieClip("box", 4);
box._x = 50;
clip.createEmptyMovieClip("inner", 1);
startDrag(box, true, 10, 10, 10, 10);
loadVariables("data:text/plain,answer=42", box);
unloadMovie(clip);
// The name of a way to send variables, in any case, stands for the clip's method; a GET sends them in the URL.
var sender = createEmptyMovieClip("sender", 5), poster = createEmptyMovieClip("poster", 6), method = "pOST";
sender.v = poster.v = 1;
with (sender) loadVariables("data:text/plain,answer=42", "Get");
with (poster) loadVariables("data:text/plain,answer=42", method);
onEnterFrame = function() {
    if (!box.answer || box._x == 50 || sender.answer == undefined || poster.answer == undefined) return;
    delete _root.onEnterFrame;
    trace([box.answer, box._x, typeof clip.inner]); // expect: 42,10,undefined
    trace([sender.answer, poster.answer]); // expect: 42?v=1,42
};
