#include "actionscript/compiler_fixture.h"
#include "actionscript/symbols.h"
#include "platform/budget.h"
#include "platform/size_limits.h"

#include <thread>

namespace lumetra::ASCompiler {
namespace {

using namespace std::chrono_literals;
using testing::EndsWith;
using testing::HasSubstr;

std::string repeated(std::string_view text, int count) {
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

/// Files "F0.as" and on, in each of which "$" stands for its own name and "@" for that of the next.
Files chainOfFiles(int count, std::string_view link, std::string_view last) {
    Files files;
    for (int i = 0; i < count; ++i)
        for (const char c : i + 1 < count ? link : last)
            files[formatText("F%d.as", i)] += c == '$' || c == '@' ? formatText("F%d", i + (c == '@')) : std::string{c};
    return files;
}

TEST(Limits, NestingIsAllowedUpToTheLimitOnAThreadsStack) {
    const std::pair<const char*, const char*> brackets[] = {
        {"(", ")"},
        {"[1, ", "]"},
        {"f(", ")"},
        {"a[", "]"},
        {"new ", ""},
        {"new C(", ")"},
        {"a ? ", " : b"},
        {"{", "}"},
        {"if (a) ", ""},
        {"for (k in o) {", "}"},
        {"try {", "} finally {}"},
        {"switch (v) { case 1: ", "}"},
        {"function f() {", "}"},
        {"x = a || b && c | d == e + f * -function() {", "}"},
    };
    std::jthread([&] {
        for (const auto& [open, close] : brackets) {
            const auto nested = [&](int depth) { return repeated(open, depth) + "Math" + repeated(close, depth); };
            EXPECT_THAT(compile(nested(maxNesting)).diagnostics(),
                        testing::AnyOf("", testing::HasSubstr("bytes of code")))
                << open;
            EXPECT_THAT(compile(nested(maxNesting + 1)).diagnostics(),
                        EndsWith("41 The script is nested more than 256 deep."))
                << open;
        }
    });
}

TEST(Limits, LongChainsAreNotNesting) {
    for (const char* link : {"a + ", "a && ", "a = ", "a, ", "!", "a.b(c).", "a;", "if (a) b = 1; else "})
        EXPECT_EQ(compile(repeated(link, 20'000) + "z").diagnostics(), "") << link;
    EXPECT_EQ(compile(repeated("a ? b : ", 1000) + "z").diagnostics(), "");
}

TEST(Limits, WhatOverflowsASixteenBitFieldIsReported) {
    const std::string fiveBytes = "null;";
    EXPECT_EQ(compile("if (a) {" + repeated(fiveBytes, 6553) + "}").diagnostics(), "");
    EXPECT_EQ(compile("\n if (a) {" + repeated(fiveBytes, 6554) + "}").diagnostics(),
              "main_script:2:2 41 A branch spans more than 32,767 bytes of code.");
    EXPECT_THAT(compile("do {" + repeated(fiveBytes, 6554) + "} while (a)").diagnostics(),
                EndsWith("32,767 bytes of code."));
    EXPECT_EQ(compile("function f() {" + repeated(fiveBytes, 13107) + "}").diagnostics(), "");
    EXPECT_THAT(compile("function f() {" + repeated(fiveBytes, 13108) + "}").diagnostics(),
                EndsWith("65,535 bytes of code."));
    EXPECT_EQ(compile("'" + repeated("s", 65533) + "'").diagnostics(), "");
    EXPECT_EQ(compile("'" + repeated("s", 65534) + "'").diagnostics(),
              "main_script:1:1 41 A string or name is too long.");
    EXPECT_EQ(
        compile("import K", {{"K.as", "class K { function m() {" + repeated(fiveBytes, 6554) + "} }"}}).diagnostics(),
        "K.as:1:7 41 A branch spans more than 32,767 bytes of code.");
}

TEST(Limits, ChainsOfFilesEnd) {
    const auto includes = [](int count, const char* link) {
        return compile("#include 'F0.as'", chainOfFiles(count, link, ";")).diagnostics();
    };
    EXPECT_EQ(includes(maxNesting, "#include '@.as'"), "");
    EXPECT_THAT(includes(maxNesting + 1, "#include '@.as'"), EndsWith("Includes are nested more than 256 deep."));
    EXPECT_THAT(includes(60, "#include '@.as' #include '@.as'"), EndsWith("More than 16 MiB of text is included."));

    const auto classes = [](int count) {
        return compile("import F0", chainOfFiles(count, "class $ extends @ {}", "class $ {}"));
    };
    EXPECT_EQ(std::ssize(classes(maxNesting).result.classBlocks), maxNesting);
    EXPECT_THAT(classes(maxNesting + 1).diagnostics(), EndsWith("Classes use one another more than 256 deep."));
}

/// The diagnostics of a compilation within a budget of work, or the limit that it met.
std::string withinBudget(double work, std::string_view script, const Files& files) {
    const ScopedValue limits(budget, Budget{.work = work});
    try {
        return compile(script, files).diagnostics();
    } catch (const OverBudget& failure) {
        return failure.what();
    }
}

double workOf(std::string_view script, const Files& files) {
    const ScopedValue limits(budget, Budget{});
    EXPECT_EQ(compile(script, files).diagnostics(), "");
    return budget.workDone;
}

Files chainOfClasses(int length, const Files& more = {}) {
    Files files = chainOfFiles(length, "class $ extends @ { function $m() {} }", "class $ { function $m() {} }");
    files.insert(more.begin(), more.end());
    return files;
}

/// Each name is looked for in every class of a chain, which is no dearer to write when the chain is long.
TEST(Limits, EachClassOfAChainThatANameIsLookedForInIsPaidFor) {
    // The initialisers of classes that use each other are ordered by the members that they name, of any class.
    std::string names = "o.m0", uses;
    for (int i = 1; i < 300; ++i)
        names += formatText(" + o.m%d", i);
    Files group;
    for (int i = 0; i < 20; ++i) {
        group[formatText("L%d.as", i)] = formatText("class L%d extends F0 { static var u = U.x; }", i);
        uses += formatText("L%d.u; ", i);
    }
    group["U.as"] = "class U { static var o = {}; static var x = " + names + "; static function f() { " + uses + "} }";
    const std::string members = "var a:F0; " + repeated("a.toString(); ", 1000);

    for (const auto& [script, more] : {std::pair{"U.x;", group}, std::pair{members.c_str(), Files{}}}) {
        EXPECT_EQ(withinBudget(5e6, script, chainOfClasses(1, more)), "") << script;
        EXPECT_THAT(withinBudget(5e6, script, chainOfClasses(40, more)), HasSubstr("limit of work")) << script;
    }
}

/// A script may call methods that its classes inherit from far up a chain, and does so in many places.
TEST(Limits, CallsOfInheritedMethodsAreWithinTheBudget) {
    // A hundredth of the load's budget for a hundredth of a million calls.
    const std::string calls = "var a:F0;" + repeated("a.F39m();", 10'000);
    EXPECT_EQ(withinBudget(workSeconds * 1e7, calls, chainOfClasses(40)), "");
}

/// Each class that the compilation holds makes looking in any of them dearer.
TEST(Limits, LookUpsAreDearerWhenMoreClassesAreHeld) {
    Files files = chainOfClasses(40);
    std::string imports;
    for (int i = 0; i < 2000; ++i) {
        files[formatText("X%d.as", i)] = formatText("class X%d {}", i);
        imports += formatText("import X%d; ", i);
    }
    const auto lookUpWork = [&](const std::string& before) {
        const std::string script = before + "var a:F0;";
        return workOf(script + repeated("a.F39m();", 100), files) - workOf(script, files);
    };
    // By far more than the tokens, which are paid for in batches, can tell the two apart.
    EXPECT_GT(lookUpWork(imports), 1.05 * lookUpWork(""));
    EXPECT_EQ(classesHeld, 0u);
}

/// What makes no token is paid for with the text, but may take as long to read as the whole document.
TEST(Limits, TheProcessorTimeIsLookedAtWhileTextThatMakesNoTokenIsRead) {
    const std::string text(32 << 20, 's');
    for (const std::string& script :
         {"/*" + text + "*/", "//" + text, std::string(text.size(), ' '), std::string(text.size(), '\n')}) {
        const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime() + 20ms});
        AsCompiler result;
        std::vector<CompileError> errors;
        EXPECT_THROW(compileSource(script, result, errors), OverBudget) << script.substr(0, 2);
    }
}

TEST(Limits, ABinaryFileGivesABoundedListOfErrors) {
    EXPECT_EQ(compile(repeated("\x80", 100'000)).errors.size(), 1000u);
}

} // namespace
} // namespace lumetra::ASCompiler
