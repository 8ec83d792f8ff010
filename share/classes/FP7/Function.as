// apply and call are left out: the class is a function itself, so they are reached both with and without an instance.
dynamic intrinsic class Function {}
