#include "outline/font_face.h"
#include "outline/glyph_programs.h"
#include "platform/budget.h"
#include "support/cff_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include FT_OUTLINE_H

namespace lumetra {
namespace {

using namespace cff;

/// What the count charges a step, and the most that it charges a glyph, three runs that FreeType ends.
constexpr double stepCost = 45;
constexpr double mostSteps = 3 * 20'000'000;

/// The steps charged for loading a glyph of the font, which must open.
double stepsCharged(ByteView file, unsigned glyph) {
    std::optional<FontFace> face = FontFace::open(file);
    if (!face) {
        ADD_FAILURE() << "FreeType does not open the font";
        return 0;
    }
    const GlyphPrograms programs = GlyphPrograms::of(face->handle(), file);
    constexpr double plenty = 1e15;
    budget = Budget{.work = plenty};
    programs.charge(glyph);
    const double steps = (plenty - budget.work) / stepCost;
    budget = Budget{};
    return steps;
}

/// How many points FreeType's outline of the glyph has after each of `glyphs` is loaded in turn, or -1 where it
/// fails: a run that draws more than another has gone further.
std::vector<int> pointsDrawn(ByteView file, std::vector<unsigned> glyphs) {
    std::optional<FontFace> face = FontFace::open(file);
    std::vector<int> points;
    for (const unsigned glyph : glyphs) {
        const bool loads = face && FT_Load_Glyph(face->handle(), glyph, FT_LOAD_NO_SCALE) == 0;
        points.push_back(loads ? face->handle()->glyph->outline.n_points : -1);
    }
    return points;
}

int pointsDrawn(ByteView file, unsigned glyph) {
    return pointsDrawn(file, std::vector{glyph}).back();
}

/// Each glyph calls the first of a chain of `depth` global subroutines, the last of which draws 20 lines.
Font chainOfCalls(int depth) {
    Font font;
    for (int level = 1; level < depth; ++level)
        font.globals.push_back(joined({number(level - smallBias), callgsubr, returns}));
    font.globals.push_back(drawing(20));
    font.glyphs.push_back(glyphThat(joined({number(-smallBias), callgsubr})));
    return font;
}

/// Glyph 1 calls global subroutine `number`, of 3: the first returns and the last draws 20 lines.
Font callOfGlobal(int subroutine) {
    Font font;
    font.globals = {returns, returns, drawing(20)};
    font.glyphs.push_back(glyphThat(joined({number(subroutine - smallBias), callgsubr})));
    return font;
}

TEST(GlyphPrograms, EachBoundEndsTheCountWhereItEndsFreeType) {
    // Each case gives what FreeType draws, and with that what a count that went on past the bound would charge.
    const auto linesOf = [](int operands) {
        return bare({.glyphs = {endchar, glyphThat(joined({repeated(number(1), operands), rlineto}))}});
    };
    struct Case {
        const char* what;
        Bytes font;
        double steps;
        int points;
    };
    const Case cases[] = {
        {"the deepest call", bare(chainOfCalls(16)), 3 + 2 + 3 * 15 + 61 + 1, 21},
        {"a call one deeper", bare(chainOfCalls(17)), 3 + 2 + 2 * 16, -1},
        {"the last subroutine", bare(callOfGlobal(2)), 3 + 2 + 61 + 1, 21},
        {"the first subroutine", bare(callOfGlobal(0)), 3 + 2 + 1 + 1, 0},
        {"one past the last", bare(callOfGlobal(3)), 3 + 2, -1},
        {"one before the first", bare(callOfGlobal(-1)), 3 + 2, -1},
        {"a full operand stack", linesOf(48), 3 + 48 + 1 + 1, 25},
        {"one operand more", linesOf(49), 3 + 49, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pointsDrawn(c.font, 1), c.points);
        EXPECT_EQ(stepsCharged(c.font, 1), c.steps);
    }
}

TEST(GlyphPrograms, SubroutinesThatEndTheFileAreFollowed) {
    // The local subroutines are the last bytes of the font, and the INDEX of a CID-keyed font's charstrings ends the
    // table that a map follows.
    const Bytes local =
        bare({.glyphs = {endchar, glyphThat(joined({number(-smallBias), callsubr}))}, .locals = {drawing(20)}});
    EXPECT_EQ(pointsDrawn(local, 1), 21);
    EXPECT_EQ(stepsCharged(local, 1), 3 + 2 + 61 + 1);
}

TEST(GlyphPrograms, AHintMaskIsChargedForEachStem) {
    // Mask bytes of 255 would read as a number and its four bytes, were fewer of them skipped. The stems are given
    // eight at a time, as the operand stack holds no more than 24.
    const auto masked = [](int stems) {
        Bytes stemHints;
        for (int left = stems; left > 0; left -= 8)
            append(stemHints, joined({repeated(joined({number(0), number(10)}), std::min(left, 8)), hstem}));
        return bare({.glyphs = {endchar, joined({stemHints, hintmask, Bytes((stems + 7) / 8, 0xFF), number(0),
                                                 number(0), rmoveto, number(5), number(5), rlineto, endchar})}});
    };
    const std::tuple<int, double, int> cases[] = {
        {1, 2 + 1 + 1 + 9 + 3 + 3 + 1, 2},
        {9, 18 + 2 + 1 + 81 + 3 + 3 + 1, 2},
        {96, 192 + 12 + 1 + 864 + 3 + 3 + 1, 2},
        {97, 194 + 13 + 1, -1},
    };
    for (const auto& [stems, steps, points] : cases) {
        SCOPED_TRACE(stems);
        EXPECT_EQ(pointsDrawn(masked(stems), 1), points);
        EXPECT_EQ(stepsCharged(masked(stems), 1), steps);
    }

    // A subroutine may end in a mask, and return without an operator.
    const Bytes maskThatEnds =
        bare({.glyphs = {endchar, joined({number(0), number(10), hstem, number(-smallBias), callgsubr, number(0),
                                          number(0), rmoveto, number(5), number(5), rlineto, endchar})},
              .globals = {joined({hintmask, {0xFF}})}});
    EXPECT_EQ(pointsDrawn(maskThatEnds, 1), 2);
    EXPECT_EQ(stepsCharged(maskThatEnds, 1), 3 + 2 + 1 + 9 + 1 + 3 + 3 + 1);
}

TEST(GlyphPrograms, ARunEndsAfterAsManyStepsAsFreeTypeTakes) {
    // Each of 13 subroutines calls the one below it four times: 67 million steps, were they all run.
    Font font;
    font.globals = {returns};
    for (int level = 1; level < 13; ++level)
        font.globals.push_back(joined({repeated(joined({number(level - 1 - smallBias), callgsubr}), 4), returns}));
    font.glyphs.push_back(glyphThat(joined({number(12 - smallBias), callgsubr})));
    const Bytes file = bare(font);
    EXPECT_EQ(pointsDrawn(file, 1), -1);
    EXPECT_EQ(stepsCharged(file, 1), 20'000'000 - 1);
}

/// Glyph 1 draws 20 lines in a subroutine, global or local, and is charged 67 steps for them.
const Bytes drawsInGlobal = glyphThat(joined({number(-smallBias), callgsubr}));
const Bytes drawsInLocal = glyphThat(joined({number(-smallBias), callsubr}));
constexpr double drawingSteps = 3 + 2 + 61 + 1;

TEST(GlyphPrograms, WhatFreeTypeRunsOfACraftedFontIsCharged) {
    // Each font leads FreeType to the drawing subroutine by a way of its own, which the count follows; or it cannot
    // be followed, and the glyph is charged the most that FreeType could take. In a bare font, glyphs are loaded by
    // CID, and the drawing one is the third.
    const Bytes keptOperands = glyphThat(joined({number(-smallBias), {12, 16}, {12, 17}, callgsubr}));
    const Font cidKeyed = {.glyphs = {endchar, drawsInLocal}, .fontLocals = {{drawing(20)}}};
    Font pastTheTable = {.glyphs = {endchar, drawsInGlobal}, .globals = {drawing(20)}, .charStringsLast = true};
    const Bytes cut = bare(pastTheTable);
    // The table ends after the move: FreeType reads on in the file.
    pastTheTable.glyphs[1] = {};
    const std::size_t tableEnd = cut.size() - drawsInGlobal.size() + 7;
    Font bareCids = {.glyphs = {endchar, endchar, drawsInLocal, endchar}, .fontLocals = {{drawing(20)}}};
    const Font cidOfNoRegistry = {
        .glyphs = {endchar, drawsInLocal}, .locals = {drawing(20)}, .fontLocals = {{}}, .registry = dictNumber(0xFFFF)};
    struct Case {
        const char* what;
        Bytes font;
        unsigned glyph;
        double steps;
        int points = 21; ///< Which FreeType draws.
    };
    const auto fontDicts = [](std::size_t count) {
        Font font = {.glyphs = {endchar, drawsInLocal}, .locals = {drawing(5)}};
        font.fontLocals.resize(count);
        font.fontLocals[0] = {drawing(20)};
        return bare(font);
    };
    const auto bareCidFont = [&](std::vector<std::uint16_t> names, Bytes charset = {}) {
        Font font = bareCids;
        font.names = std::move(names);
        font.charset = std::move(charset);
        return bare(font);
    };
    const Case cases[] = {
        {"operands kept by escapes of Type 1", bare({.glyphs = {endchar, keptOperands}, .globals = {drawing(20)}}), 1,
         drawingSteps + 2},
        {"a DICT number of byte 27",
         bare({.glyphs = {endchar, drawsInLocal}, .locals = {drawing(20)}, .subrsEnd = {27}}), 1, drawingSteps},
        {"a registry of 65535, which is none", bare(cidOfNoRegistry), 1, drawingSteps},
        {"a charstring past the table", openType(cut, 2, {{u'A', 1}}, "head", tableEnd), 1, drawingSteps},
        {"a charset range past the last string", bareCidFont({}, {1, 0xFF, 0xFF, 1, 0, 5, 1}), 5, drawingSteps},
        {"a CID listed twice", bareCidFont({8, 7, 7}), 7, drawingSteps},
        {"a wrapper without a head table", openType(bareCidFont({9, 10, 11}), 4, {{u'A', 1}}, "bhed"), 10,
         drawingSteps},
        {"as many font DICTs as FreeType holds", fontDicts(256), 1, drawingSteps},
        {"one more", fontDicts(257), 1, mostSteps, -1},
        {"a DICT number of byte 255",
         bare({.glyphs = {endchar, drawsInLocal}, .locals = {drawing(20)}, .subrsEnd = {255, 139, 139, 139, 139}}), 1,
         mostSteps, -1},
        {"a real number for the type of the charstrings",
         bare({.glyphs = {endchar, drawsInLocal}, .locals = {drawing(20)}, .topStart = {30, 0x2F, 12, 6}}), 1,
         mostSteps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pointsDrawn(c.font, c.glyph), c.points);
        EXPECT_EQ(stepsCharged(c.font, c.glyph), c.steps);
    }
    EXPECT_EQ(pointsDrawn(bare(cidKeyed), 1), 21);
}

TEST(GlyphPrograms, AGlyphOfFontDictsOutOfOrderIsChargedForEach) {
    // Glyph 3 has the first font DICT, or the second where FreeType has just looked up glyph 6 in the range [2, 8).
    Font font = {.glyphs = {endchar, endchar, endchar, drawsInLocal, endchar, endchar, endchar, endchar},
                 .fontLocals = {{}, {drawing(20)}},
                 .fdSelect = {3, 0, 3, 0, 0, 0, 0, 5, 1, 0, 2, 1, 0, 8}};
    const Bytes file = bare(font);
    EXPECT_EQ(pointsDrawn(file, 3), -1);
    EXPECT_THAT(pointsDrawn(file, {6, 3}), testing::ElementsAre(0, 21));
    EXPECT_EQ(stepsCharged(file, 3), 3 + 2 + drawingSteps);
    // In order, the ranges give each glyph one font DICT.
    font.fdSelect = {3, 0, 2, 0, 0, 0, 0, 3, 1, 0, 8};
    EXPECT_EQ(stepsCharged(bare(font), 3), drawingSteps);
    EXPECT_EQ(stepsCharged(bare(font), 2), 1);
}

} // namespace
} // namespace lumetra
