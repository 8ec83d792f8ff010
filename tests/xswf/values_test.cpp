/*
 * Checks the functions that turn text into twips, colors, paths, content kinds and matrices, and
 * the one that turns polygon points into edges. Table-driven cases feed one input at a time to the
 * function under test and compare exact results, so rounding and the fallback for bad text are
 * part of what is fixed here. The tests are independent of each other; only the deadline test
 * replaces shared state, the budget, and it does so through a scoped object.
 */
#include "platform/budget.h"
#include "platform/scoped_value.h"
#include "xswf/polygon.h"
#include "xswf/resources.h"
#include "xswf/transform_script.h"

#include <gmock/gmock.h>

namespace lumetra {
namespace {

using namespace std::chrono_literals;

TEST(Values, Lengths) {
    // A bare number counts as pixels of 20 twips, rounded to nearest: 12.34 gives 246.8, hence
    // 247. Only lowercase "tw" selects twips, and huge values clamp to INT32_MAX.
    const std::pair<const char*, Twips> lengths[] = {
        {"", 0},        {"10", 200},   {"10px", 200}, {"10tw", 10}, {"10TW", 200},
        {"12.34", 247}, {"-0.5", -10}, {"0.026", 1},  {"0.024", 0}, {"1e300", INT32_MAX},
    };
    for (const auto& [text, twips] : lengths)
        EXPECT_EQ(ParseLength(text), twips) << text;
}

TEST(Values, Colors) {
    // Hex text is read as one number whose low 24 bits count, so "#F00" is 0x000F00, not full red.
    // Invalid digits count as zero, and unmatched names give black.
    const std::pair<const char*, std::uint32_t> colors[] = {
        {"#FF8000", 0xFF8000},
        {"#12345678", 0x345678},
        {"#GG00ff", 0xFF},
        {"#F00", 0xF00},
        {"FF8000", 0},
        {"Red", 0},
        {"", 0},
        {"aliceblue", 0xF0F8FF},
        {"yellowgreen", 0x9ACD32},
        {"darkseagreen", 0x8FBC8B},
    };
    for (const auto& [text, rgb] : colors) {
        const SWFColor color(text);
        EXPECT_EQ(color.red * 0x10000U + color.green * 0x100U + color.blue, rgb) << text;
    }
}

TEST(Values, ResourceNames) {
    // The location is prefixed only when it is a drive path or URL and the source is not already
    // absolute. Joining to a URL turns backslashes into slashes and leaves a single slash at the
    // seam.
    const char* const cases[][3] = {
        {"C:\\res", "a.png", "C:\\res\\a.png"},
        {"C:\\res", "D:\\a.png", "D:\\a.png"},
        {"C:\\res", "\\\\host\\a.png", "\\\\host\\a.png"},
        {"res", "a", "a"},
        {"res", "/a.png", "/a.png"},
        {"res", "HTTP://host/a", "HTTP://host/a"},
        {"http://host", "ftp://other/a", "ftp://other/a"},
        {"http://host/b/", "c\\a.png", "http://host/b/c/a.png"},
        {"http://host/b", "/a.png", "http://host/b/a.png"},
        {"", "a.png", "a.png"},
    };
    for (const auto& [location, src, expected] : cases)
        EXPECT_EQ(ResolveResourcePath(location, src), expected);
}

TEST(Values, ContentTypes) {
    using enum ContentKind;
    const std::pair<const char*, ContentKind> types[] = {
        {"image/jpeg", Raster}, {"image/gif", Raster}, {"image/pcx", Raster}, {"application/x-shockwave-flash", Swf},
        {"sound/mp3", Mp3},
    };
    for (const auto& [type, kind] : types)
        EXPECT_EQ(kindOfContentType(type), kind) << type;
}

TEST(TransformScripts, CommandsActInOrderAboutTheObject) {
    // Where each script takes the point (220, 100) of an object with these bounds.
    const Bounds bounds{200, 100, 100, 60};
    // Scale and skew pivot on the original corner (200, 100), even after a move: move(0,1) takes y
    // to 120, then scaling by 3 gives 100 + 20 * 3 = 160. Rotate and flip use the center (250,
    // 130). An unfinished last command is dropped, while those before it still apply.
    const std::pair<const char*, SwfPoint> cases[] = {
        {"move( 1.5 , -2 )", {250, 60}},
        {"moveTo(1,2)", {40, 40}},
        {"scale(2,3)", {240, 100}},
        {"move(0,1);scale(2,3)", {240, 160}},
        {"skew(0,1)", {220, 120}},
        {"move(0,1);skew(2,0)", {260, 120}},
        {"rotate(90)", {280, 100}},
        {"rotateAround(1,2,90)", {-40, 240}},
        {"flipX() ; flipY();", {280, 160}},
        {"move(1,0);scale(2,2)", {280, 100}},
        {"  ", {220, 100}},
        {"move(1-2,0)x", {240, 100}},
        {"move(1,0);scale(2", {240, 100}},
        {"move(1,0);flipX", {240, 100}},
    };
    for (const auto& [script, expected] : cases) {
        const SWFMatrix m = ParseTransformScript(script, bounds).value();
        // Points multiply the matrix as row vectors, with m20 and m21 as the translation. Rounding
        // absorbs the floating-point error of the rotations.
        EXPECT_EQ(nearestPoint({220 * m.m00 + 100 * m.m10 + m.m20, 220 * m.m01 + 100 * m.m11 + m.m21}), expected)
            << script;
    }
}

TEST(TransformScripts, MalformedOnesGiveNothing) {
    // Empty text fails, whereas the blank script above yields the identity.
    for (const char* script : {"", "Move(1,2)", "move(1)", "flipX(1)", "move(,1)", "move(1,)", "move(+,1)",
                               "move(1.2.3,0)", "move(1 2)", "move(1,2)xy", "move(1,\t2)", ";"})
        EXPECT_FALSE(ParseTransformScript(script, {})) << script;
}

TEST(TransformScripts, EndAtTheProcessorDeadline) {
    // Long enough to take several times the time given, though each command is cheap.
    std::string script;
    for (int i = 0; i < 1'000'000; ++i)
        script += "rotate(1);";
    // The deadline is taken after the string is built, so building it uses none of the 20 ms.
    const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime() + 20ms});
    try {
        ParseTransformScript(script, {});
        ADD_FAILURE() << "parsed to the end";
    } catch (const OverBudget& failure) {
        EXPECT_THAT(failure.what(), testing::HasSubstr("seconds of processor time"));
    }
}

TEST(Polygons, ControlPointsBendTheOutline) {
    const auto edgesOf = [](std::vector<PolygonPoint> points, bool closed) {
        SWFPolyline polyline;
        addPolygonEdges(polyline, points, closed);
        return polyline.edges();
    };
    const SwfPoint a{-3, 0}, b{0, 9}, c{9, 9};
    using testing::ElementsAre;
    EXPECT_THAT(edgesOf({{a, true}, {b, true}}, true), ElementsAre(Edge::line(a, b)));
    EXPECT_THAT(edgesOf({{a}, {b}, {c}}, false), ElementsAre(Edge::line(a, b), Edge::line(b, c)));
    EXPECT_THAT(edgesOf({{a}, {b}, {c, true}}, false), ElementsAre(Edge::line(a, b), Edge::curve(b, c, a)));
    EXPECT_THAT(edgesOf({{a, true}, {b}, {c}}, false), ElementsAre(Edge::line(b, c)));
    // Between two neighboring control points the outline passes through their midpoint, here
    // (-1.5, 4.5), stored as (-2, 4). The closed outline starts and ends there.
    EXPECT_THAT(edgesOf({{a, true}, {b, true}, {c}}, true),
                ElementsAre(Edge::curve({-2, 4}, b, c), Edge::curve(c, a, {-2, 4})));
}

} // namespace
} // namespace lumetra
