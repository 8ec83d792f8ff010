/*
 * Compiles small scripts and compares the resulting actions with expected ones, as raw bytes or as
 * a line of words. The fixture's `compile` puts the code of the script in `result.main.code` and
 * that of the classes it needs in `result.classBlocks`. `listing` walks such code record by record
 * and leaves the value of a Push to `pushedValue`. Branch distances, counted in bytes, stay in the
 * words, so a change of size inside a branch shows up as well.
 */
#include "actionscript/compiler_fixture.h"

namespace lumetra::ASCompiler {
namespace {

// Push, 0x96, is absent because `listing` handles it first. An action that is not in the table
// makes `at` throw, which fails the test instead of dropping the action from the listing.
const std::map<int, std::string> actionNames = {
    {0x0B, "Subtract"},   {0x12, "Not"},        {0x17, "Pop"},          {0x1C, "Get"},       {0x1D, "Set"},
    {0x2C, "Implements"}, {0x30, "Random"},     {0x34, "GetTime"},      {0x3C, "Local"},     {0x3D, "Call"},
    {0x3E, "Return"},     {0x40, "New"},        {0x42, "Array"},        {0x43, "Object"},    {0x47, "Add"},
    {0x49, "Equals"},     {0x4E, "GetMember"},  {0x4F, "SetMember"},    {0x50, "Increment"}, {0x52, "CallMethod"},
    {0x53, "NewMethod"},  {0x55, "Enumerate"},  {0x66, "StrictEquals"}, {0x67, "Greater"},   {0x69, "Extends"},
    {0x87, "Store"},      {0x94, "With"},       {0x99, "Jump"},         {0x9B, "Function"},  {0x9D, "If"},
    {0x41, "Declare"},    {0x09, "StopSounds"}, {0x21, "Join"},         {0x27, "Drag"},      {0x9A, "Url"},
};

// Takes the data of a Push, which starts with the type of the value. It reads one value, so the
// expected listings also hold the compiler to one value for each Push.
std::string pushedValue(ByteView data) {
    switch (data[0]) {
    // Drops the type in front and the zero at the end: of the 4 bytes {0, 'a', 'b', 0}, the 2 from
    // index 1 on are kept.
    case 0: return std::string(asText(data.subspan(1, data.size() - 2)));
    case 2: return "null";
    case 3: return "undefined";
    case 4: return 'r' + std::to_string(data[1]);
    case 5: return data[1] ? "true" : "false";
    case 7: return std::to_string(data[1]);
    default: return "?";
    }
}

/// A word for each action: the value of a Push, a branch with its distance, the name of any other.
std::string listing(ByteView code) {
    std::string text;
    while (!code.empty()) {
        // From 0x80 on, an action is followed by the length of its data in two bytes, low byte
        // first.
        const bool hasData = code[0] >= 0x80;
        const ByteView data = hasData ? code.subspan(3, code[1] | code[2] << 8) : ByteView();
        text += text.empty() ? "" : " ";
        text += code[0] == 0x96 ? pushedValue(data) : actionNames.at(code[0]);
        if (code[0] == 0x9A)
            text += formatText("%02X", data[0]);
        if (code[0] == 0x87)
            text += std::to_string(data[0]);
        // The distance is signed and counts from the end of the record: the bytes 0xE1, 0xFF make
        // 0xFFE1, which is -31.
        if (code[0] == 0x94 || code[0] == 0x99 || code[0] == 0x9D)
            text += formatText("%+d", static_cast<std::int16_t>(data[0] | data[1] << 8));
        // The data of a Function ends before its body, so the body is listed next, with nothing to
        // mark its end.
        code = code.subspan(hasData ? 3 + data.size() : 1);
    }
    return text;
}

TEST(Actions, AreWrittenAsSwfRecords) {
    // A length counts the data alone: 'ab' takes a type, two letters and a zero, so 4. A double
    // has its upper four bytes first, which puts 0xF0, 0x3F of 1.0 before the zeros of the lower
    // half. The last two bytes in the header of `f` are the size of its body, 5.
    const std::pair<const char*, Bytes> cases[] = {
        {"; // nothing", {}},
        {"'ab', 1, true, null, undefined",
         {0x96, 4, 0, 0, 'a', 'b',  0,    0x17, 0x96, 5, 0,    7,    1, 0, 0, 0,   0x17,
          0x96, 2, 0, 5, 1,   0x17, 0x96, 1,    0,    2, 0x17, 0x96, 1, 0, 3, 0x17}},
        {"1.0", {0x96, 9, 0, 6, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0x17}},
        {"function f(a, b) { null; }", {0x9B, 10, 0, 'f', 0, 2, 0, 'a', 0, 'b', 0, 5, 0, 0x96, 1, 0, 2, 0x17}},
    };
    for (const auto& [source, code] : cases)
        EXPECT_EQ(compile(source).result.main.code, code) << source;
}

TEST(Actions, StayShortWhereNothingCanDisturbThem) {
    // Distances follow from the sizes: a pushed integer takes 8 bytes, a one-letter string 6, a
    // pushed register or a branch 5, a Store 4, an action without data 1. In `c ? t : -f` the If
    // passes 8 + 6 + 1 + 1 + 5 = 21 bytes to reach `t`. In the for-in loop `continue` goes back 31
    // bytes to Store0, and the loop's own jump, 5 bytes further on, 36.
    const std::pair<const char*, const char*> cases[] = {
        {"function f(b) { a = b = c }", "Function a b c Get Store0 Set r0 Set"},
        {"function f(a, i) { a[i] += 2 }", "Function a Get i Get a Get i Get GetMember 2 Add SetMember"},
        {"function f(x) { x++ }", "Function x Get x x Get Increment Set Pop"},
        {"++this.p", "this Get p this Get p GetMember Increment Store0 SetMember r0 Pop"},
        {"switch (v) { case -1: }", "v Get Store0 0 1 Subtract StrictEquals If+5 Jump+0"},
        {"c ? t : -f", "c Get If+21 0 f Get Subtract Jump+7 t Get Pop"},
        {"o.m([1, 2], {a: b <= 3})", "a b Get 3 Greater Not 1 Object 2 1 2 Array 2 o Get m CallMethod Pop"},
        {"new a.b.C(random(getTimer()))", "GetTime Random 1 a Get b GetMember C NewMethod Pop"},
        {"try {} catch (e) { f() } finally { g() }", "0 g Call Pop"},
        {"with (o) f()", "o Get With+16 0 f Call Pop"},
        {"for (var k in o) continue", "o Get Enumerate Store0 null Equals If+22 k r0 Local Jump-31 Jump-36"},
        {"switch (v) { case 1: case 2: break; default: }",
         "v Get Store0 1 StrictEquals If+24 r0 2 StrictEquals If+5 Jump+5 Jump+0"},
    };
    for (const auto& [source, actions] : cases)
        EXPECT_EQ(listing(compile(source).result.main.code), actions) << source;
}

TEST(Actions, StandForTheCallsThatReachOutOfTheMovie) {
    // The digits after Url add up: 40 for a clip as target, 80 for loading variables, 1 for GET
    // and 2 for POST, so `loadVariables` with a clip and POST gives C2. A level is joined to a
    // name instead and leaves out the 40.
    const std::pair<const char*, const char*> cases[] = {
        {"fscommand('quit')", "FSCommand: quit Join  Url00"},
        {"fscommand(c, 'a')", "FSCommand: c Get Join a Url00"},
        {"loadMovie('u', 'clip')", "u clip Url40"},
        {"loadMovie('u', 2, 'get')", "u _level 2 Join Url01"},
        {"loadMovieNum('u', n)", "u _level n Get Join Url00"},
        {"loadVariables('u', c, 'POST')", "u c Get UrlC2"},
        {"loadVariablesNum('u', 0)", "u _level 0 Join Url80"},
        {"loadVariablesNum('u', 0, 'Get')", "u _level 0 Join Url81"},
        {"unloadMovie(c)", " c Get Url40"},
        {"unloadMovieNum(1)", " _level 1 Join Url00"},
        {"startDrag('c')", "0 0 c Drag"},
        {"startDrag(c, l, 1, 2, 3, 4)", "1 2 3 4 1 l Get Not Not c Get Drag"},
        {"stopAllSounds()", "StopSounds"},
    };
    // After the comma the value of the call is needed, so an action that leaves nothing on the
    // stack must be followed by an undefined for the last Pop to take.
    for (const auto& [source, actions] : cases)
        EXPECT_EQ(listing(compile(std::string("null, ") + source).result.main.code),
                  formatText("null Pop %s undefined Pop", actions));
    // These forms stay calls by name. The pattern must match the whole listing, and without a '+'
    // there can be no forward branch in it.
    for (const char* source :
         {"loadMovie(u)", "loadMovie(u, 'Get')", "loadVariables(u, 'POST')", "loadVariables(u, 'post')",
          "loadVariables(u, 'Post')", "unloadMovie()", "startDrag(true)", "startDrag(1)", "startDrag(l, 1, 2, 3, 4)",
          "duplicateMovieClip(n, d)", "duplicateMovieClip(n, d, {})"})
        EXPECT_THAT(listing(compile(source).result.main.code), testing::MatchesRegex("[^+]* Call Pop")) << source;
}

TEST(Actions, BuildEachClassInABlockOfItsOwnAfterThoseItNeeds) {
    const auto blocks = compile("import a.C; var m:MovieClip;",
                                {{"a/C.as", "class a.C extends B implements I { static var s = 0; var n = 5;"
                                            " function set v(x) { n = x; } }"},
                                 {"B.as", "class B { static var a = 1, b = a; }"},
                                 {"I.as", "interface I {}"}})
                            .result.classBlocks;
    ASSERT_THAT(blocks, testing::ElementsAre(testing::Field(&CompiledBlock::name, "__Packages.B"),
                                             testing::Field(&CompiledBlock::name, "__Packages.I"),
                                             testing::Field(&CompiledBlock::name, "__Packages.a.C")));
    EXPECT_THAT(listing(blocks[0].code),
                testing::HasSubstr("r0 a 1 SetMember r0 b _global Get B GetMember a GetMember SetMember"));
    // The If passes over the definition when the name already has a value: 12 + 1 + 6 + 8 + 1 = 28
    // bytes lead to the final Pop.
    EXPECT_EQ(listing(blocks[1].code), "_global Get I GetMember If+28 _global Get I Function SetMember Pop");
    // Register 0 holds the class and takes the static `s`; register 1 holds the prototype and
    // takes `n` and the setter. `v` has no getter, so addProperty gets an empty function in its
    // place. If+460 passes over the whole definition and lands on the last Pop.
    EXPECT_EQ(listing(blocks[2].code),
              "_global Get a GetMember If+29 _global Get a 0 Object SetMember "
              "_global Get a GetMember C GetMember If+460 "
              "_global Get a GetMember C Function 0 super Call Pop Store0 SetMember "
              "_global Get a GetMember C GetMember _global Get B GetMember Extends "
              "r0 prototype GetMember Store1 Pop "
              "_global Get I GetMember 1 _global Get a GetMember C GetMember Implements "
              "r1 __set__v Function this Get n x Get SetMember 0 this Get __get__v CallMethod Return Pop SetMember "
              "r0 s 0 SetMember r1 n 5 SetMember "
              "r1 __set__v GetMember Function v 3 r1 addProperty CallMethod "
              "1 null _global Get a GetMember C GetMember prototype GetMember 3 ASSetPropFlags Call Pop");
}

TEST(Actions, InitialiseAMemberAfterThoseThatItNeeds) {
    // The value of A.second, and class B. A superclass comes first unless it needs its subclass.
    const std::string heir = "class B extends A { static var first = f(); ";
    // The values reach `first` by name, through a method, a getter or a constructor, or through a
    // `toString` that only the string addition calls. `new C()` counts because C inherits the
    // constructor of B.
    const std::pair<std::string, std::string> cases[] = {
        {"B.first", heir},
        {"B['first']", heir},
        {"B.read()", heir + "static function read() { return first; }"},
        {"B.p", heir + "static function get p() { return first; }"},
        {"A.find().m()", heir + "function m() { return first; }"},
        {"new C()", heir + "function B() { f(first); }"},
        {"make(B)", heir + "function B() { f(first); }"},
        {"B.table", "class B { static var table = [], first = E.fill(table);"},
        {"'' + new D()", "class B { static var first = B.f(); var a:A;"},
    };
    for (const auto& [value, classB] : cases) {
        // Both classes are compiled whichever script starts, since A names B and B leads back to
        // A. In the `B.table` case `E.m` reads `A.second` but is not called, so it must not put A
        // in front of B.
        const Files files = {{"A.as", "class A { var b:B; static var second = " + value + "; }"},
                             {"B.as", classB + '}'},
                             {"C.as", "class C extends B {}"},
                             {"D.as", "class D { function toString() { return B.first; } }"},
                             {"E.as", "class E { static function fill(table) {} function m() { A.second; } }"}};
        for (const char* script : {"A", "B", "D"}) {
            std::string actions;
            const Compiled compiled = compile(script, files);
            for (const CompiledBlock& block : compiled.result.classBlocks)
                actions += listing(block.code);
            // Static members are assigned on r0, so the pattern finds both assignments and their
            // order across the joined blocks.
            EXPECT_THAT(actions, testing::ContainsRegex("r0 first .* r0 second ")) << value << " from " << script;
        }
    }
}

TEST(Actions, NameTheClassThatAShortNameMeans) {
    const Files files = {{"p/Button.as", "class p.Button {}"},
                         {"p/Stage.as", "class p.Stage {}"},
                         {"p/K.as", "class p.K {}"},
                         {"q/K.as", "import p.*; class q.K { var self:K; }"}};
    // A name is resolved where it is used: K is a plain variable before the import and p.K after
    // it. Of two imported packages with a K, the first wins.
    const std::pair<const char*, const char*> cases[] = {
        {"import p.*; Button", "Button Get Pop"},
        {"import p.*; var b:p.Button; Button", "b Declare _global Get p GetMember Button GetMember Pop"},
        {"import p.*; Stage", "_global Get p GetMember Stage GetMember Pop"},
        {"var s:p.Stage, m:flash.geom.Matrix; Stage, Matrix", "s Declare m Declare Stage Get Pop Matrix Get Pop"},
        {"import q.*; import p.*; K", "_global Get q GetMember K GetMember Pop"},
        {"Stage; import p.Stage; Stage", "Stage Get Pop _global Get p GetMember Stage GetMember Pop"},
        {"K; import p.*; K", "K Get Pop _global Get p GetMember K GetMember Pop"},
        {"K; var a:p.K, b:K; K", "K Get Pop a Declare b Declare _global Get p GetMember K GetMember Pop"},
        {"new p.K", "0 p Get K NewMethod Pop"},
        {"import p.*; new 'K'", "0 _global Get p GetMember K NewMethod Pop"},
    };
    for (const auto& [source, actions] : cases)
        EXPECT_EQ(listing(compile(source, files).result.main.code), actions) << source;
}

} // namespace
} // namespace lumetra::ASCompiler
