// Each class of the circle names the other; whichever is met first, the superclass is defined first.
trace(circle.Base.standard.greet()); // expect: derived of base
trace([circle.Derived.label, circle.Base.make() instanceof circle.Base]); // expect: derived of base!,true

// An initialiser runs after those that it needs, also through a call, and otherwise after those of its superclass.
trace([order.Parent.all.length, order.Parent.favourite == order.Sub.one, order.Parent.seen()]); // expect: 1,true,prepared
trace([order.Config.speed, order.Game.instance.speed, order.Game.text]); // expect: 10,10,speed 10
trace([order.Track.length, order.Race.result]); // expect: 400,400
