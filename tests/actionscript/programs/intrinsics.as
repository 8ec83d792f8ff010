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
trace([clip.step(), Mover.freeDepth()]); // expect: 35 1,2

// A class of one's own hides the player's only where it is imported.
var tint:Color, painter:Painter = new Painter();
tint = new Color(clip);
tint.setRGB(255);
painter.colour = new gfx.Color();
trace([tint.getRGB(), painter.colour.kind(), new Painter().colour.kind(), gfx.Color.mixed().kind()]); // expect: 255,own,own,own

var node:XMLNode, words:String, run:Function;
node = new XML("<a b='c'/>");
words = new String("s");
run = Function(String.fromCharCode);
trace([XMLNode(node.firstChild).attributes.b, XML(node.firstChild), words, run(65)]); // expect: c,null,s,A
