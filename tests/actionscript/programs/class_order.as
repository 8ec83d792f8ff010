// Each class of the circle names the other; whichever is met first, the superclass is defined first.
trace(circle.Base.standard.greet()); // expect: derived of base
trace([circle.Derived.label, circle.Base.make() instanceof circle.Base]); // expect: derived of base!,true
