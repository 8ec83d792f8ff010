/*
 * Checks what look-ups in classes add to the work done in the budget. A helper runs one look-up
 * under a fresh budget and returns the work that was charged, while a small builder makes the
 * superclass chains to be searched. The tests first price a small look-up and then hold larger
 * ones to sums or multiples of it, so they depend on no absolute price. The budget and the count
 * of held classes are shared state, which each measurement replaces through a scoped value.
 */
#include "actionscript/symbols.h"
#include "actionscript/type_checks.h"
#include "platform/budget.h"
#include "platform/scoped_value.h"
#include "platform/text.h"

#include <gmock/gmock.h>

#include <deque>
#include <functional>

namespace lumetra::ASCompiler {
namespace {

/// The work that `lookUp` is charged.
double charged(const std::function<void()>& lookUp) {
    const ScopedValue limits(budget, Budget{});
    lookUp();
    // Read before `limits` goes out of scope, so this is the work of the fresh budget alone.
    return budget.workDone;
}

/// Classes "C000" and on, each of which extends the next. Their members are named by their kind, the place of their
/// class and their own number, so that all names have the same length.
class Chain {
public:
    // The deque gets its full length at once, so the superclass pointers into it stay valid. Place
    // 0 is the most derived class and the highest place is the root.
    explicit Chain(int length) : classes_(length) {
        for (int i = 0; i < length; ++i) {
            classes_[i].typeName = keep(formatText("C%03d", i));
            // The last class gets no superclass, which ends every walk: from the head of Chain(40)
            // it passes 40 classes.
            if (i + 1 < length)
                classes_[i].superclass = &classes_[i + 1];
        }
    }

    const Class_def& head() const { return classes_.front(); }
    Class_def& operator[](int place) { return classes_[place]; }

    /// 'v' adds variables, 'f' functions and 'p' properties.
    Chain& add(char kind, int place, int count) {
        // Numbers start at 0 in each call, so 'v' at place 17 with a count of 1 gives "v017000",
        // and a second such call would write the same entry again.
        for (int i = 0; i < count; ++i) {
            const std::string_view name = keep(formatText("%c%03d%03d", kind, place, i));
            Class_def& def = classes_[place];
            if (kind == 'v')
                def.classScope.variables[name] = {};
            else if (kind == 'f')
                def.classScope.functions[name] = {.name = name};
            else
                def.accessors[name] = {.getter = {&getter_, &def}};
        }
        return *this;
    }

private:
    // The maps hold only views of the names. A deque does not move its elements when it grows at
    // the end, so earlier views stay valid, even those of short strings kept inside the string
    // object.
    std::string_view keep(std::string text) { return names_.emplace_back(std::move(text)); }

    std::deque<Class_def> classes_;
    std::deque<std::string> names_;
    // Serves as the getter of every property. No setter is given, so a look-up that wants both
    // halves has to go on up the chain.
    Function_def getter_;
};

TEST(LookUps, PayForEachClassThatTheyLookInBeforeTheyLookInIt) {
    Chain chain(40), one(1);
    // Every class holds as many members as the single class in `one`, so each step along the chain
    // should cost exactly one unit.
    for (int i = 0; i < 40; ++i)
        chain.add('v', i, 1).add('p', i, 1);
    one.add('v', 0, 1).add('p', 0, 1);
    const auto findMember = [](std::string_view name) { return [=](const Class_def& def) { def.findMember(name); }; };
    const auto findProperty = [](const Class_def& def) { def.findProperty("p000000"); };
    const auto isAssignableTo = [](std::string_view name) {
        return [=](const Class_def& def) { isAssignable({TypeKind::Class, name}, {TypeKind::Class, "Source"}, &def); };
    };
    const double member = charged([&] { one.head().findMember("v000000"); });
    const double property = charged([&] { one.head().findProperty("p000000"); });
    const double assignment = charged([&] { isAssignableTo("C000")(one.head()); });
    // If the units were zero, the comparisons below would hold without anything being paid for.
    ASSERT_GT(member, 0);
    ASSERT_GT(property, 0);
    ASSERT_GT(assignment, 0);

    // The member in class 17 is found in the 18th class, hence 18 units. The names sought are as
    // long as those in the units ("nothing" has seven letters, "Else" four), since the length of a
    // name counts too. For "p017000" the property search starts again at class 17 and runs to the
    // root, which is 40 - 17 = 23 classes.
    const struct {
        std::function<void(const Class_def&)> lookUp;
        double expected;
    } cases[] = {
        {findMember("v000000"), member},
        {findMember("v017000"), 18 * member},
        {findMember("v039000"), 40 * member},
        {findMember("nothing"), 40 * member},
        // A property is found where either half of it is, and its other half may be inherited.
        {findMember("p017000"), 18 * member + 23 * property},
        {findProperty, 40 * property},
        {isAssignableTo("C017"), 18 * assignment},
        {isAssignableTo("Else"), 40 * assignment},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ(charged([&] { cases[i].lookUp(chain.head()); }), cases[i].expected) << "case " << i;
}

TEST(LookUps, PayForEachLevelOfAClassesMapsAndForEachByteOfTheNameThere) {
    const auto price = [](int variables, int functions, int properties, std::string_view name) {
        Chain one(1);
        one.add('v', 0, variables).add('f', 0, functions).add('p', 0, properties);
        return charged([&] { one.head().findMember(name); });
    };
    const double empty = price(0, 0, 0, "x");
    // Subtracting the price of a class without members leaves that of a single level of one map.
    const double level = price(1, 0, 0, "x") - empty;
    EXPECT_GT(level, 0);
    // A balanced tree is searched in as many steps as its size has bits.
    for (const auto& [size, levels] : {std::pair{2, 2}, {3, 2}, {4, 3}, {7, 3}, {8, 4}, {1000, 10}}) {
        EXPECT_DOUBLE_EQ(price(size, 0, 0, "x"), empty + levels * level) << size;
        EXPECT_DOUBLE_EQ(price(0, size, 0, "x"), empty + levels * level) << size;
        EXPECT_DOUBLE_EQ(price(0, 0, size, "x"), empty + levels * level) << size;
        // The three maps are paid for separately: with 4 entries in each, that is 3 levels three
        // times, or 9 levels.
        EXPECT_DOUBLE_EQ(price(size, size, size, "x"), empty + 3 * levels * level) << size;
    }
    // A name is compared with one entry of each level.
    const std::string longName(100, 'x');
    // The subtraction cancels all that does not depend on the name, leaving the price of 99 more
    // bytes at one level.
    const double bytesOfALevel = price(1, 0, 0, longName) - price(1, 0, 0, "x");
    EXPECT_GT(bytesOfALevel, 0);
    // Eight variables make 4 levels and one property makes 1, so the longer name is paid for 5
    // times.
    EXPECT_DOUBLE_EQ(price(8, 0, 1, longName) - price(8, 0, 1, "x"), 5 * bytesOfALevel);
}

TEST(LookUps, PayMoreTheMoreClassesTheCompilationHolds) {
    Chain one(1);
    one.add('v', 0, 3);
    const auto priceWhenHeld = [&](std::size_t classes) {
        // Only the count is raised, no classes are made, so the look-up itself is the same each
        // time.
        const ScopedValue held(classesHeld, classes);
        return charged([&] { one.head().findMember("v000000"); });
    };
    // Those that are held push one another out of the processor's caches.
    EXPECT_GT(priceWhenHeld(10'000), priceWhenHeld(0));
    // The price grows in a straight line: the second 10,000 classes add as much as the first.
    EXPECT_DOUBLE_EQ(priceWhenHeld(20'000) - priceWhenHeld(10'000), priceWhenHeld(10'000) - priceWhenHeld(0));
}

TEST(LookUps, PayForEachInterfaceThatAClassReachesTheMoreTheMoreItHasReached) {
    const auto price = [](int length, bool isDiamond, std::string_view suffix) {
        std::deque<Class_def> interfaces;
        std::deque<std::string> names;
        for (int i = 0; i < length; ++i) {
            names.push_back(formatText("I%03d", i) + std::string(suffix));
            interfaces.push_back({.typeName = names.back(), .isInterface = true});
        }
        // Linked only after all interfaces are in place, each extending the next, so the first one
        // leads to all others.
        for (int i = 0; i + 1 < length; ++i)
            interfaces[i].interfaces.push_back(&interfaces[i + 1]);
        Class_def def;
        if (length > 0)
            def.interfaces.push_back(&interfaces.front());
        // Reaches the last interface twice, once through the first and once by naming it.
        if (isDiamond)
            def.interfaces.push_back(&interfaces.back());
        // The length is expected for a diamond as well, because an interface reached twice is
        // listed once.
        return charged([&] { EXPECT_EQ(std::ssize(def.allInterfaces()), length); });
    };
    EXPECT_EQ(price(0, false, ""), 0);
    const double first = price(1, false, "");
    EXPECT_GT(first, 0);
    EXPECT_GT(price(2, false, ""), 2 * first);
    // With a flat price per interface the two sides would be equal, so the later ones must cost
    // more than the first.
    EXPECT_GT(price(40, false, ""), price(20, false, "") + 20 * first);
    // Reaching the last interface again is paid for, although it adds nothing to the result.
    EXPECT_GT(price(40, true, ""), price(40, false, ""));
    EXPECT_GT(price(40, false, std::string(100, 'x')), price(40, false, ""));
}

} // namespace
} // namespace lumetra::ASCompiler
