var clip:MovieClip = this.createEmptyMovieClip("clip", 1);
clip._x = Math.round(Math.PI) * 10;
clip.onRelease = function():Void {};
var field:TextField = {};
field.text = "x is " + clip._x;
var list:Array = [3, 1, 20];
list.sort(Array.NUMERIC);
var date:Date = new Date(Date.UTC(2001, 1, 3)), sound:Sound = new Sound(clip), button:Button, any:Object = list;
sound.setVolume(50);
MovieClip.prototype.getDepth.call(clip);
trace([field.text, list.join("<"), date.getUTCDate(), sound.getVolume()]); // expect: x is 30,1<3<20,3,50

clip.__proto__ = Mover.prototype;
trace(clip.step()); // expect: 35 1
