/*
 * Compiles faulty and valid sources and checks which diagnostics come back, in which order and at
 * which place. `expectDiagnostics` compares the joined text of a `Compiled` with the expected
 * lines, and most tests feed it a table of sources along with the files of `library`. Faults in a
 * script are expected under the name `main_script`; those in a class file need a script that makes
 * the compiler load the file. The last two tests expect silence, from valid scripts and from the
 * shipped class declarations.
 */
#include "actionscript/compiler_fixture.h"

#include <filesystem>

namespace lumetra::ASCompiler {
namespace {

using testing::StartsWith;

/// Each expected line is the start of a diagnostic.
void expectDiagnostics(const Compiled& compiled, std::string_view expected) {
    // The text is compared as a whole from its start, so only the last expected line may stop
    // short; those before it must be complete.
    EXPECT_THAT(compiled.diagnostics(), StartsWith(std::string(expected)));
    // A matching start would let further errors pass, so their number is checked too: two expected
    // lines hold one newline, which makes 2, and an empty text means none.
    EXPECT_EQ(std::ssize(compiled.errors), expected.empty() ? 0 : std::ranges::count(expected, '\n') + 1)
        << compiled.diagnostics();
}

struct Case {
    std::string source;
    std::string expected;
};

const Files library = {
    {"A.as", "class A { static var one:A; var n:Number; function m(s:String) {} }"},
    {"B.as", "class B extends A implements J { function f(n:Number):Void {} }"},
    {"C.as", "class C extends B {}"},
    {"I.as", "interface I { function f(n:Number):Void; }"},
    {"J.as", "interface J extends I {}"},
    {"Named.as", "interface Named { function name():String; }"},
    {"Unlike.as",
     "class Unlike { function f(n:Number):Number { return n; } static function name():String { return; } }"},
    {"Heir.as", "class Heir extends C implements I {}"},
    {"Playable.as", "interface Playable { function gotoAndPlay(frame:Object):Void; function toString():String; }"},
    {"Clip.as", "class Clip extends MovieClip implements Playable {}"},
    {"p/Color.as", "class p.Color { var shade:Number; }"},
    {"p/Palette.as", "class p.Palette { function mix(c:Color):Color { return c; } }"},
    {"p/A.as", "class p.A {}"},
    {"p/Faulty.as", "class p.Faulty { var n = ; }"},
    {"Loop.as", "class Loop extends K {}"},
    {"Ring.as", "interface Ring extends K {}"},
    {"Native.as", "intrinsic class Native extends None implements Nothing {}"},
    {"self.as", "#include \"other.as\""},
    {"other.as", "#include \"self.as\""},
    {"faulty.as", "\n  x = @1;\n  y = ;"},
    {"importer.as", "\nimport p.None;"},
};

// Lines and columns count from 1. The place of a wrong expression is mostly the start of its last
// token: in `var n:Number; n += 's';` the string begins at column 20. The space after a bare code
// keeps a 3 from matching 33.
TEST(Diagnostics, NameTheFaultOfAScriptAndItsPlace) {
    const Case cases[] = {
        {"f() = 1;", "1:3 0 Left side of assignment operator must be variable or property."},
        {"new A() += 1;", "1:7 0 "},
        {"x++ = 1;", "1:2 0 "},
        {"delete 5;", "1:8 0 "},
        {"f()++;", "1:4 1 "},
        {"x = 'ab'.length;", "1:10 3 Syntax error."},
        {"a = 1 b = 2", "1:5 4 "},
        {"switch (v) { default: default: }", "1:30 5 "},
        {"function get x() {}", "1:14 7 "},
        {"return;", "1:1 20 "},
        {"function f():Number { return 'a'; }", "1:30 21 "},
        {"function f():Number { }", "1:23 22 "},
        {"public var x;", "1:1 23 "},
        {"function f():Void { return 5; }", "1:21 24 "},
        {"A.m('s');", "1:3 31 "},
        {"var a:A; a.m(1);", "1:15 32 "},
        {"function f(n:Number) {} f(true);", "1:31 32 "},
        {"var n:Number; n += 's';", "1:20 33 "},
        {"var s:String; s -= 1;", "1:20 33 "},
        {"var b:B; b.n = 's' || 1;", "1:23 33 "},
        {"var n:Number; n = u || 1 && 's';", "1:29 33 "},
        {"var n:Number; n = c ? u = a < b : 0;", "1:35 33 "},
        {"var n:Number; n = typeof u;", "1:26 33 "},
        {"var n:Number; n = function() {};", "1:31 33 "},
        {"function f():A { return; } f().n = 's';", "1:36 33 "},
        {"var k:p.Palette; k.mix(new Color());", "1:35 32 "},
        {"var k:p.Palette; k.mix(new p.Color()).shade = 's';", "1:47 33 "},
        {"var c:C; c = new B();", "1:20 33 "},
        {"var i:I; i = new A();", "1:20 33 "},
        {"var s:String; s = 1 + true;", "1:23 33 "},
        {"var s:String, n:Number; s = n += 1;", "1:34 33 "},
        {"var n:Number; n = untyped + 's';", "1:29 33 "},
        {"var n:Number; n = !new A();", "1:26 33 "},
        {"var m:MovieClip; m._x = [];", "1:26 33 "},
        {"var c:p.Color; c = new Color();", "1:30 33 "},
        {"var t:Foo;", "1:7 34 The class or interface 'Foo' could not be loaded."},
        {"var t:q.Foo;", "1:9 34 The class or interface 'q.Foo' could not be loaded."},
        {"#include 'none.as' x", "1:20 39 Error opening include file none.as"},
        {"\r\n/* \r */\tx = 1 @;", "3:15 40 Lexical error - unexpected char: '@'"},
        {"#initclip", "1:4 40 Lexical error - unexpected char: 'i'"},
        {"0xg", "1:3 40 "},
        {"1e;", "1:3 40 "},
        {"'\\u12g", "1:6 40 "},
        {"'open\n", "1:6 40 Lexical error - unexpected char: '\\x0A'"},
        {"/* open", "1:8 40 Lexical error - unexpected char: 'EOF'"},
        {"x = 'a\\0';", "1:5 41 A string cannot hold the character 0."},
        {"f(1;", "1:4 41 expecting ), found ';'"},
        {"do {} until (x);", "1:7 41 expecting \"while\", found 'until'"},
        {"if (x) { // open", "2:1 41 expecting }, found 'EOF'"},
        {"x; }", "1:4 41 expecting EOF, found '}'"},
        {"{ a: 1 }", "1:4 41 unexpected token: :"},
        {"switch (v) {}", "1:13 41 unexpected token: }"},
        {"try {} x;", "1:8 41 unexpected token: x"},
        {"class X {}", "1:1 41 unexpected token: class"},
        {"while (x) f = function() { break; };", "1:28 41 'break' is outside any loop or switch."},
        {"switch (v) { case 1: continue; }", "1:22 41 'continue' is outside any loop."},
        {"random(1, 2);", "1:12 41 Wrong number of parameters; random requires exactly 1"},
        {"startDrag(a, b, c);", "1:18 41 Wrong number of parameters; startDrag requires 1 or 2 or 6"},
        {"removeMovieClip(a, b);", "1:21 41 Wrong number of parameters; removeMovieClip requires exactly 1"},
        {"getProperty(c, _z);", "1:18 41 The second parameter must be the name of a movie clip property."},
        {"loadMovieNum(u, 1, how);", "1:23 41 The third parameter must be \"GET\" or \"POST\"."},
        {"loadVariables(u, t, 'G' + 'ET');", "1:31 41 The third parameter must be \"GET\" or \"POST\"."},
        {"setProperty(c, p, 1);", "1:20 41 The second parameter must be the name of a movie clip property."},
        {"on (release)\n{}", "1:12 41 The statement 'on' is not supported."},
        {"ifFrameLoaded (9)\n\tplay();", "1:17 41 The statement 'ifFrameLoaded' is not supported."},
        {"switch (v) { case 1: tellTarget (c) {} }", "1:35 4 "},
        {"[Init()];", "1:8 41 This is read as metadata; put an array in parentheses."},
        {"[Init][0]();", "1:6 41 This is read as metadata"},
        {"A();", "1:3 41 A cast requires exactly one value."},
        {"import A; import p.A;", "1:20 41 The classes 'A' and 'p.A' have the same short name."},
        {"new A(); new p.A();", "1:16 41 The classes 'A' and 'p.A'"},
    };
    for (const auto& [source, expected] : cases) {
        SCOPED_TRACE(source);
        // With no newline in `expected`, each source must give exactly one error, so a fault may
        // not bring others in its wake.
        expectDiagnostics(compile(source, library), "main_script:" + expected);
    }
}

TEST(Diagnostics, NameTheFaultOfAClassFileAndItsPlace) {
    // A missing interface method is reported at the brace that closes the class, column 23 in the
    // case with J, and names I, which declares the method, not J. `K extends Unlike implements
    // Named` fails because a static `name` does not implement the method. A getter that assigns
    // its own property is at fault even when a for-in loop does the assigning.
    const Case cases[] = {
        {"class K { function get p() { p = 1; } }", "1:30 2 A get/set function was used incorrectly."},
        {"class K { function set p(v) { p += v; } }", "1:31 2 "},
        {"class K { function get p() { for (p in o); } }", "1:35 2 "},
        {"class K { public private var x; }", "1:18 6 "},
        {"class K { static static var x; }", "1:18 6 "},
        {"dynamic intrinsic dynamic class K {}", "1:19 8 "},
        {"class K { trace(1); }", "1:9 9 "},
        {"interface K { var x; }", "1:13 10 "},
        {"interface K { function f() function g() }", "1:26 10 "},
        {"class K extends K {}", "1:17 13 "},
        {"interface K extends K {}", "1:21 14 "},
        {"class K implements None {}", "1:20 15 "},
        {"class K extends I {}", "1:17 16 "},
        {"interface K extends A {}", "1:21 17 "},
        {"class K extends None {}", "1:17 18 "},
        {"class K implements A {}", "1:20 19 "},
        {"class K { function set p() {} }", "1:26 25 "},
        {"class K { function get p(v) {} }", "1:27 26 "},
        {"class K { function K():Void {} }", "1:30 27 "},
        {"class K { static function K() {} }", "1:32 29 "},
        {"class K { var n; static function f() { n++; } }", "1:40 31 "},
        {"class K implements J {}", "1:23 35 The class must implement method 'f' from interface 'I'."},
        {"class K implements I { function f(n):Void {} }", "1:46 36 The implementation of the interface method 'f' "},
        {"class K implements I { function f(n:Number) {} }", "1:48 36 "},
        {"class K implements I { function f():Void {} }", "1:45 36 "},
        {"class K extends Unlike implements I {}", "1:38 36 "},
        {"class K extends Unlike implements Named {}", "1:42 35 "},
        {"class p.K {}", "1:9 37 The class 'p.K' needs to be defined in a file whose relative path is 'p/K'."},
        {"import\n  p.None; class K {}", "2:5 41 Can't open file p/None.as"},
        {"", "1:1 41 unexpected token: EOF"},
        {"class K { import A; }", "1:11 41 unexpected token: import"},
    };
    for (const auto& [source, expected] : cases) {
        SCOPED_TRACE(source);
        // A fresh copy for each case, to which K.as is added; `new K();` then makes the compiler
        // load that file.
        Files files = library;
        files["K.as"] = source;
        expectDiagnostics(compile("new K();", files), "K.as:" + expected);
    }
}

TEST(Diagnostics, CatchCircles) {
    Files files = library;
    files["K.as"] = "class K extends Loop {}";
    // The circle is reported where it closes: K leads to Loop, whose `extends K` at column 20
    // leads back.
    expectDiagnostics(compile("import K;", files), "Loop.as:1:20 13 ");
    files["K.as"] = "interface K extends Ring {}";
    // Between interfaces both files are reported, K.as first, so two errors are expected here
    // instead of one.
    expectDiagnostics(compile("import K;", files), "K.as:1:21 14 An interface may not extend itself.\nRing.as:1:24 14");
    // An include is reported at the token after the file name. The directive in other.as has 18
    // characters, so the end of that file stands at column 19.
    expectDiagnostics(compile("#include 'self.as'", files), "other.as:1:19 41 The file self.as includes itself.");
}

TEST(Diagnostics, GoOnAfterAnErrorExceptInANamedFunction) {
    const Case cases[] = {
        {"a = ); b = );\nc = );", "main_script:1:5 41 unexpected token: )\nmain_script:2:5 41"},
        // Recovery skips the ';' and then the whole line of the token after it.
        {"return;\nlost = );\nc = );",
         "main_script:1:1 20 Return statement allowed only for functions\nmain_script:3:5"},
        {"function f() { a = ); }\nb = );", "main_script:1:20 41"},
        {"\nimport p.None;\n\nx;\ny = );", "main_script:2:10 41 Can't open file p/None.as\nmain_script:5:5"},
        {"#include 'importer.as'", "importer.as:2:10 41 Can't open file p/None.as"},
        {"#include 'faulty.as'\nlost;\nz = );",
         "faulty.as:2:7 40 Lexical error - unexpected char: '@'\nfaulty.as:3:7 41 "
         "unexpected token: ;\nmain_script:3:5 41"},
    };
    for (const auto& [source, expected] : cases) {
        SCOPED_TRACE(source);
        expectDiagnostics(compile(source, library), expected);
    }
}

/// As they were opened here, whatever separators the script wrote, so that they can be typed back.
TEST(Diagnostics, NameFilesAsTheyAreOpened) {
    // p.Faulty is named by the import and again by `new`, yet its error is expected once. The
    // second script holds an escaped backslash, which the diagnostic must show as a slash.
    const Case cases[] = {
        {"import p.Faulty;\nnew Faulty();", "p/Faulty.as:1:26 41 unexpected token: ;"},
        {"#include 'p\\\\None.as'", "main_script:1:22 39 Error opening include file p/None.as"},
    };
    for (const auto& [source, expected] : cases) {
        SCOPED_TRACE(source);
        expectDiagnostics(compile(source, library), expected);
    }
}

TEST(Diagnostics, SpareWhatTheRulesAllow) {
    // Several of these lie close to faults tested above. `a.m(1, 2)` passes although `a.m(1)` is a
    // fault, and an empty `return` will do in a function that declares a Number, although having
    // no `return` is a fault. `on` and `tellTarget` are refused as statements but can still be
    // called as functions. The last script has line ends where semicolons would stand.
    for (const char* source : {
             "var n:Number = 's'; n = null; n = untyped; n = f();",
             "var a:A, i:I, o:Object; a = new B(); i = new B(); o = 1;",
             "var a:A; a.m(1, 2); A.one.m('s'); A.prototype.m = null; A.unknown;",
             "var a:A, i:I; a = new C(); i = new C(); new Heir(); new Clip();",
             "function j(a:String, b:String):String { return a + b; } function k(a):String { return a += 1; }",
             "var o:Object, s:String, n:Number, b:Boolean; s = o + o; n = o + 1; n += untyped; b = !o;",
             "var x:XML, v:LoadVars, a:Array; x.attributes.status = v.reply.loaded = a[0].length = 's';",
             "Stage.showMenu = 0; Selection.setFocus(this); Function.call.apply(f); Key.onKeyDown = f;",
             "import CustomActions; var actions:CustomActions, names:Array = CustomActions.list();",
             "on('click', f); tellTarget(t) + 1;",
             "getURL(u, '_self', m); loadMovie(u, m); loadMovieNum(u, 1, 'get'); var n:Number; getProperty(c, n);",
             "on(1)\n{} function on(n) {} [Bindable] [Event('e')] var x; XML = new XML(); XML.load('u');",
             "import Native;",
             "function f():Number { return; } function get() {}",
             "null.x; (1).x; [1, 2].length; \xEF\xBB\xBF IF = 1\nif (a) b() else c()\nswitch (v) { case 1: d() }\ne()",
         })
        EXPECT_EQ(compile(source, library).diagnostics(), "") << source;
}

// Importing a class makes the compiler read its declaration, so a fault in a shipped file shows up
// as a diagnostic, and the name printed on failure tells which file it was.
TEST(Diagnostics, FindNothingInTheDeclarationsOfThePlayersClasses) {
    namespace fs = std::filesystem;
    for (const char* player : {"FP7", "FP8"}) {
        // The fixture compiles for player 8, which must have the classes of both.
        const fs::path folder = fs::path(LUMETRA_SOURCE_DIR) / "share/classes" / player;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            // Turns a path into the form that `import` takes: flash/geom/Matrix.as becomes
            // flash/geom/Matrix here and flash.geom.Matrix after the next step.
            std::string name = entry.path().lexically_relative(folder).replace_extension();
            std::ranges::replace(name, '/', '.');
            // The walk also yields folders, which are no classes to import, so for them an empty
            // script is compiled, and that must be silent too. Both branches give a std::string
            // that lives until the whole expression ends, so the view that `compile` takes stays
            // valid during the call.
            EXPECT_EQ(compile(entry.is_directory() ? "" : "import " + name).diagnostics(), "") << name;
        }
    }
}

} // namespace
} // namespace lumetra::ASCompiler
