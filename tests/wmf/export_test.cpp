/*
 * Exports small metafiles to SWF, parses the movies back and checks which tags come out, their
 * order, coordinates, fonts and text metrics, and when a picture replaces the vectors. Exported
 * makes that round trip in its constructor, and most tests then look up tags in it by type.
 * Metafiles are built from 16-bit words, with a record's parameters often in reverse: y before x,
 * and bottom and right before top and left. Expected coordinates are in twips, 20 to a pixel. The
 * counters for IDs and font names outlive a test, so tests that depend on them set them for a
 * scope.
 */
#include "platform/scoped_value.h"
#include "swf/bitmap_tags.h"
#include "swf/compression.h"
#include "swf/file.h"
#include "swf/font_tags.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"
#include "swf/text_tags.h"
#include "wmf/font_name_counter.h"
#include "wmf/metafiles.h"

#include <cmath>
#include <future>
#include <gmock/gmock.h>

namespace lumetra {
namespace {

using namespace SwfLib;
using testing::ElementsAre;

// Owns the parsed movie. References from get and firstStyleChange point into file_, so they must
// not outlive this object.
class Exported {
public:
    explicit Exported(const Bytes& metafile, int width = 0, int height = 0) {
        file_.parse(loaded(metafile).renderToSwf(width, height));
    }

    std::vector<TagCode> codes() const {
        std::vector<TagCode> codes;
        for (const auto& tag : file_.tags)
            codes.push_back(tag->code);
        return codes;
    }

    // Matches by dynamic_cast, so a base such as SwfShapeTag finds its derived tags too, and skip
    // counts only matches. A missing tag throws, which some tests rely on.
    template <class Tag> const Tag& get(int skip = 0) const {
        for (const auto& tag : file_.tags)
            if (const auto* found = dynamic_cast<const Tag*>(tag.get()); found && skip-- == 0)
                return *found;
        throw std::out_of_range("The movie has no such tag");
    }

    const SwfStyleChange& firstStyleChange() const {
        return std::get<SwfStyleChange>(get<SwfShapeTag>().records.at(0));
    }
    bool hasBitmap() const { return std::ranges::count(codes(), TagCode::DefineBitsLossless2) != 0; }

private:
    SwfFile file_;
};

std::vector<int> advancesOf(const SwfTextRecord& record) {
    std::vector<int> advances;
    for (const SwfGlyphEntry& glyph : record.glyphs)
        advances.push_back(glyph.advance);
    return advances;
}

// An opaque text paints its background as a path, which joins the open shape: the first shape
// holds both boxes and a background. The text itself ends that shape. The second shape is a
// background alone, hence 9 * 20 = 180 twips on each side.
TEST(Export, PathsShareAShapeUntilATextComes) {
    using enum TagCode;
    const WordList box = rectangle(0, 0, 9, 9);
    const WordList opaqueText = record(ExtTextOut, WordList{0, 0, 1, 2, -9, -9, 9, 9} + packed("a"));
    const Exported movie(metafile(box + box + opaqueText + record(SetBkColor, colourRef(red)) + opaqueText + box));
    EXPECT_THAT(movie.codes(), ElementsAre(SetBackgroundColor, DefineFont2, DefineShape3, PlaceObject2, DefineText2,
                                           PlaceObject2, DefineShape3, PlaceObject2, DefineText2, PlaceObject2,
                                           DefineShape3, PlaceObject2, ShowFrame, End));
    EXPECT_EQ(movie.get<SwfShapeTag>(1).bounds, (SwfRect{-180, -180, 180, 180}));
    EXPECT_EQ(movie.get<SwfTagPlaceObject2>(4).depth, 5);
    EXPECT_THAT(Exported(metafile({})).codes(), ElementsAre(SetBackgroundColor, ShowFrame, End));
}

TEST(Export, TheWindowStartsAsTheBoundingBox) {
    // The box is 2000 by 1000 units and the movie 2000 by 4000 twips, so 1000 by 500 units become
    // 1000 by 2000 twips, measured from the box's corner.
    const Exported movie(metafile(rectangle(-100, 1000, 900, 1500), {-100, 1000, 1900, 2000}, 1440), 100, 200);
    EXPECT_EQ(movie.get<SwfShapeTag>().bounds, (SwfRect{0, 0, 1000, 2000}));
}

TEST(Export, BoundsThatSumToZeroCount) {
    // After the first segment the bounds are -100, 0, 100 and 0, which sum to zero without being
    // empty. Taking them for empty would lose the left edge at -100.
    const Exported movie(metafile(record(Polyline, {3, -5, 0, 5, 0, 6, 1})));
    EXPECT_EQ(movie.get<SwfShapeTag>().bounds, (SwfRect{-100, 0, 120, 20}));
}

TEST(Export, LineWidths) {
    const auto widthOf = [](const WordList& pen, int windowWidth) {
        const Exported movie(metafile(pen + use(0) + record(SetWindowExt, {200, windowWidth}) + rectangle(0, 0, 9, 9)));
        const SwfLineStyles& styles = movie.firstStyleChange().newStyles->lineStyles;
        return styles.empty() ? -1 : styles[0].width;
    };
    // A pen of width 0 still draws one pixel. In a window of 200, 6 units are 3 pixels or 60
    // twips, and a mirrored window must not make the width negative.
    EXPECT_EQ(widthOf(pen(solidPen, 0), 200), 20);
    EXPECT_EQ(widthOf(pen(solidPen, 6), 200), 60);
    EXPECT_EQ(widthOf(pen(solidPen, 6), -200), 60);
    EXPECT_EQ(widthOf(pen(nullPen, 6), 200), -1);
}

TEST(Export, ClosedFiguresAreUnbrokenAndEndWhereTheyBegan) {
    const WordList arc = {3, 90, 70, 11, 88, 97, 4, 2};
    for (const WordList& figure :
         {record(Ellipse, {88, 97, 4, 2}), record(Pie, arc), record(Chord, arc),
          record(RoundRect, {9, 31, 88, 97, 4, 2}), record(Polygon, {3, 0, 0, 9000, 7, 5, 9})}) {
        const Exported movie(metafile(figure), 137, 71);
        // Only the sum of the deltas matters, so this starts at zero rather than at moveTo.
        // Rounding errors that added up along the edges would leave the sum off zero.
        SwfPoint end;
        int moves = 0;
        for (const SwfShapeRecord& record : movie.get<SwfShapeTag>().records) {
            if (const auto* line = std::get_if<SwfLine>(&record))
                end = {end.x + line->dx, end.y + line->dy};
            else if (const auto* c = std::get_if<SwfCurve>(&record))
                end = {end.x + c->controlDx + c->anchorDx, end.y + c->controlDy + c->anchorDy};
            else
                ++moves;
        }
        EXPECT_FALSE(movie.hasBitmap());
        EXPECT_EQ(moves, 1);
        EXPECT_EQ(end, SwfPoint{});
    }
}

TEST(Export, AnEnlargedCircleIsRound) {
    // Equal start and end points stand for a whole turn, and corners of 3 by 3 fill the box
    // completely, so all five records draw the same circle.
    const WordList box = {4, 4, 1, 1}, wholeTurn = {0, 2, 0, 2};
    for (const WordList& circle :
         {record(Ellipse, box), record(RoundRect, WordList{3, 3} + box), record(Arc, wholeTurn + box),
          record(Chord, wholeTurn + box), record(Pie, wholeTurn + box)}) {
        const Exported movie(metafile(circle, {0, 0, 5, 5}), 100, 100);
        ASSERT_FALSE(movie.hasBitmap());
        SwfPoint pen;
        int curves = 0;
        double worstError = 0;
        for (const SwfShapeRecord& record : movie.get<SwfShapeTag>().records) {
            if (const auto* line = std::get_if<SwfLine>(&record)) {
                pen = {pen.x + line->dx, pen.y + line->dy};
            } else if (const auto* c = std::get_if<SwfCurve>(&record)) {
                pen = {pen.x + c->controlDx + c->anchorDx, pen.y + c->controlDy + c->anchorDy};
                // A unit is 400 twips: the box from 1 to 4 has its centre at 2.5 * 400 = 1000 and
                // a radius of 1.5 * 400 = 600. Lines are not measured, as a pie's lead to the
                // centre.
                worstError = std::max(worstError, std::abs(std::hypot(pen.x - 1000, pen.y - 1000) - 600));
                ++curves;
            } else if (const auto& target = std::get<SwfStyleChange>(record).moveTo) {
                pen = *target;
            }
        }
        EXPECT_GT(curves, 4);
        EXPECT_LT(worstError, 2); // twips
    }
}

TEST(Export, AnEllipseStartsAtTheBearingOfTheOrigin) {
    const Exported movie(metafile(record(Ellipse, {50, 100, 0, 0})));
    // Seen from the centre (1000, 500), the bearing of the origin has the cosine -0.894 and the
    // sine -0.447. They scale the radii directly: 1000 - 894 = 106 and 500 - 224 = 276. The point
    // where that bearing crosses the ellipse would be (293, 146) instead.
    EXPECT_EQ(movie.firstStyleChange().moveTo, (SwfPoint{106, 276}));
}

TEST(Export, ArcsRunCounterclockwiseOnTheDevice) {
    const auto window = [](int x, int y, int width, int height) {
        return record(SetWindowOrg, {y, x}) + record(SetWindowExt, {height, width});
    };
    const auto viewport = [](int x, int y, int width, int height) {
        return record(SetViewportOrg, {y, x}) + record(SetViewportExt, {height, width});
    };
    // `right` and `bottom` are the logical coordinates of the picture's far edges; those of its near edges are 0.
    const struct {
        const char* name;
        WordList mapping;
        int right, bottom;
    } cases[] = {
        {"no flip", {}, 100, 100},
        {"window's x", window(0, 0, -100, 100), -100, 100},
        {"window's y", window(0, 0, 100, -100), 100, -100},
        {"window's x and y", window(0, 0, -100, -100), -100, -100},
        {"viewport's x", window(-100, 0, 100, 100) + viewport(100, 0, -100, 100), -100, 100},
        {"viewport's y", record(ScaleViewportExt, {1, -1, 1, 1}), 100, -100},
        {"window's and viewport's y", window(0, 100, 100, -100) + viewport(0, 100, 100, -100), 100, 100},
        {"mapping mode", record(SetMapMode, {6}), 1500, -1500},
    };
    // The mapping mode has y pointing up and 15 units to a pixel, hence 1500 and -1500 for the
    // same 100 pixels. Two flips of one axis cancel, so bottom stays 100 there.
    for (const auto& [name, mapping, right, bottom] : cases) {
        for (const auto figure : {Arc, Chord, Pie}) {
            SCOPED_TRACE(name);
            // The arc starts at the middle of the right edge and ends at the middle of the top
            // one. Counterclockwise that is the upper right quarter; clockwise it would be the
            // other three.
            const WordList fromRightToTop = {0, right / 2, bottom / 2, right, bottom, right, 0, 0};
            const Bytes file = metafile(mapping + record(figure, fromRightToTop));
            EXPECT_EQ(Exported(file).get<SwfShapeTag>().bounds, (SwfRect{1000, 0, 2000, 1000}));
            const Image picture = loaded(file).rasterize(0, 0);
            EXPECT_NE(colourAt(picture, 85, 14), nothing);
            EXPECT_EQ(colourAt(picture, 14, 85), nothing);
        }
    }
}

TEST(Export, APatternIsWrittenOnceWithPaddedRows) {
    // Three colours rather than the 256 that its depth allows, the first of them unused.
    const WordList pattern =
        dibHeader(3, 2, 8, 0, 3) + WordList{0, 0, blue, 0, 0, 0xFF} + WordList{0x0202, 2, 0x0201, 1};
    const Exported movie(metafile(record(DibCreatePatternBrush, WordList{5, 0} + pattern) + use(0) +
                                  rectangle(10, 20, 30, 40) + rectangle(50, 50, 60, 60)));
    const auto& bitmap = movie.get<SwfLosslessTag>();
    // The field holds the number of colours less one. The data is 3 * 4 bytes of colours and two
    // rows of three indices padded to four, 20 in all. The DIB stores its bottom row first, so the
    // rows change places.
    EXPECT_EQ(bitmap.colorTableSize, 2);
    EXPECT_EQ(swfUncompress(bitmap.zlibData, 20),
              (Bytes{0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 1, 2, 1, 0, 2, 2, 2, 0}));
    EXPECT_THROW(movie.get<SwfLosslessTag>(1), std::out_of_range);

    const auto& fill = dynamic_cast<const SwfBitmapFillStyle&>(*movie.firstStyleChange().newStyles->fillStyles.at(0));
    EXPECT_EQ(fill.type, FillType::TiledBitmap);
    EXPECT_EQ(fill.matrix, (SwfMatrix{true, 20, 20, true, 0, 0, 200, 400}));
}

TEST(Export, FontsAreOrderedAndNumbered) {
    const ScopedValue names(fontNameCounter, 7);
    const ScopedValue ids(nextCharacterId, 40);
    const Exported movie(metafile(textOut(0, 0, "bab") + font(-9, "Alpha", 700) + use(0) + textOut(0, 20, "a") +
                                  font(-9, "Symbol") + use(1) + textOut(0, 40, "a\xCE")));
    // Alpha is selected before Symbol but numbered after it, so the name counter follows the order
    // of the tags, not of use. Glyph a precedes b although the text starts with b. The movie's own
    // IDs begin at 1 and leave the global counter at 40.
    const auto& first = movie.get<SwfTagDefineFont2>();
    EXPECT_EQ(first.name, "Arial7");
    EXPECT_EQ(first.characterId, 1);
    EXPECT_EQ(first.glyphs.size(), 2u);
    EXPECT_EQ(movie.get<SwfTextTag>().records[0]->glyphs[0].index, 1u);
    EXPECT_EQ(movie.get<SwfTagDefineFont2>(1).name, "Symbol8");
    EXPECT_THAT(movie.get<SwfTagDefineFont2>(1).codes, ElementsAre(testing::Ne(0), testing::Ne(0)));
    EXPECT_EQ(movie.get<SwfTagDefineFont2>(2).name, "Alpha9");
    EXPECT_TRUE(movie.get<SwfTagDefineFont2>(2).bold);
    EXPECT_EQ(nextCharacterId, 40);
}

TEST(Export, TextMetrics) {
    // Courier New's characters are 0.6 em wide; its ascent is 0.833 em and its line 1.133.
    const WordList courier = font(-10, "Courier New") + use(0);
    const Exported centred(metafile(courier + record(SetTextAlign, {6}) + textOut(50, 20, "abc")));
    const auto& text = centred.get<SwfTextTag>();
    EXPECT_EQ(text.records[0]->textHeight, 200);
    EXPECT_THAT(advancesOf(*text.records[0]), ElementsAre(120, 120, 120));
    // Half the width of 360 to the left of 1000 is 820, and the baseline is at 400 + 0.833 * 200 =
    // 567. The bounds reach down to 400 + 1.133 * 200 = 627 and right by the whole width, to 1000
    // + 360.
    EXPECT_EQ(text.matrix, (SwfMatrix{.translateX = 820, .translateY = 567}));
    EXPECT_EQ(text.bounds, (SwfRect{0, 0, 1360, 627}));

    const Exported spaced(
        metafile(courier + record(ExtTextOut, WordList{0, 0, 3, 0} + packed("abc") + WordList{9, 7})));
    EXPECT_THAT(advancesOf(*spaced.get<SwfTextTag>().records[0]), ElementsAre(180, 140, 120));
}

TEST(Export, APositiveHeightIsThatOfTheCell) {
    // Courier New's line is 1.133 em, so that a cell of 34 units holds an em of 30.
    const auto heightOf = [](int fontHeight) {
        const Exported movie(metafile(font(fontHeight, "Courier New") + use(0) + textOut(0, 0, "Hg")));
        return movie.get<SwfTextTag>().records[0]->textHeight;
    };
    EXPECT_EQ(heightOf(-30), 600);
    EXPECT_NEAR(heightOf(34), 600, 1);
}

TEST(Export, ATextThatDiffersOnlyInWeightStaysText) {
    const Exported movie(metafile(font(90, "Arial", 900) + use(0) + textOut(0, 0, "HH")));
    EXPECT_NO_THROW(movie.get<SwfTextTag>());
    EXPECT_FALSE(movie.get<SwfTagDefineFont2>().bold);
}

TEST(Export, TextsBeyondTheFieldsOfARecord) {
    const Exported lengthy(metafile(textOut(0, 0, std::string(600, 'x'))));
    // A record counts its glyphs in one byte, so 600 are split into 255 + 255 + 90.
    EXPECT_EQ(lengthy.get<SwfTextTag>().records.size(), 3u);
    EXPECT_EQ(lengthy.get<SwfTextTag>().records[2]->glyphs.size(), 90u);

    const Exported tall(metafile(font(-8000) + use(0) + textOut(0, 0, "x"), {0, 0, 30000, 30000}), 100, 100);
    const auto& text = tall.get<SwfTextTag>();
    // 8000 * 20 = 160,000 twips exceed a record's 16-bit height. The matrix has to scale up what
    // the record holds, so only the product is checked.
    EXPECT_NEAR(text.records[0]->textHeight * text.matrix.scaleY, 8000 * 20, 2);
}

TEST(Export, FallsBackToAPictureOnlyWhereVectorsWouldLookDifferent) {
    const WordList everywhere = rectangle(0, 0, 100, 100);
    const WordList allRed = dib({red, red, red, red});
    const struct {
        const char* name;
        WordList records;
        int width, height;
        bool picture;
    } cases[] = {
        {"plain", fillOnly(red) + everywhere + textOut(0, 0, "a"), 100, 100, false},
        {"plain and flat", everywhere, 120, 40, false},
        {"tiny", everywhere, 49, 49, true},
        {"bitmap", stretchDib(allRed, 0, 0, 15, 15), 100, 100, true},
        {"negligible bitmap", stretchDib(allRed, 0, 0, 14, 14), 100, 100, false},
        {"blue bitmap", stretchDib(dib({blue, blue, blue, blue}), 0, 0, 50, 50), 100, 100, true},
        {"bitmap beyond the last whole block", stretchDib(allRed, 90, 0, 10, 100), 120, 100, false},
        {"too flat for a block", everywhere + stretchDib(allRed, 0, 0, 100, 100), 120, 40, false},
        {"flat, and nothing but a bitmap", stretchDib(allRed, 0, 0, 100, 100), 120, 40, true},
        {"hatch", brush(red, hatchedBrush) + use(0) + everywhere, 100, 100, true},
        {"clip", fillOnly(red) + record(IntersectClipRect, {50, 50, 0, 0}) + everywhere, 100, 100, true},
        {"line too wide for SWF", pen(solidPen, 5000) + use(0) + everywhere, 100, 100, true},
        {"far coordinates", record(SetWindowExt, {1, 1}) + rectangle(-30000, -30000, 30000, 30000), 100, 100, true},
    };
    const ScopedValue ids(nextCharacterId, 40);
    // Bitmaps of 15 and 14 units enclose the size from which a picture is chosen. Stretched to 120
    // pixels, x from 90 to 100 covers 108 to 120. A pen of 5000 units would be 100,000 twips wide,
    // beyond a line style's 16 bits.
    for (const auto& [name, records, width, height, picture] : cases)
        EXPECT_EQ(Exported(metafile(records), width, height).hasBitmap(), picture) << name;
    EXPECT_EQ(nextCharacterId, 40);
}

TEST(Export, ThePictureIsPremultiplied) {
    const Exported movie(metafile(pen(solidPen, 0, red) + use(0) + record(LineTo, {100, 100})), 2, 2);
    const Bytes argb = swfUncompress(movie.get<SwfLosslessTag>().zlibData, 16);
    // Byte 4 is the alpha of the second pixel, which the line covers only in part. Red equals
    // alpha there; without premultiplication it would be 255.
    EXPECT_THAT(argb[4], testing::AllOf(testing::Gt(0), testing::Lt(255)));
    EXPECT_EQ(argb[5], argb[4]);
}

TEST(Export, AShrunkPictureKeepsItsThinFills) {
    const Exported movie(metafile(fillOnly(red) + rectangle(0, 0, 100, 1)), 20, 20);
    // Five rows of the full size fall on one, and the fill covers one of them, so the alpha is a
    // fifth.
    EXPECT_EQ(swfUncompress(movie.get<SwfLosslessTag>().zlibData, 1600)[0], opaque / 5);
}

TEST(Export, EveryThreadGetsTheSameBytes) {
    const Bytes file = metafile(record(Ellipse, {90, 90, 10, 10}) + textOut(20, 40, "threads"));
    std::vector<std::future<Bytes>> movies(8);
    for (auto& movie : movies)
        movie = std::async(std::launch::async, [&] { return loaded(file).renderToSwf(0, 0); });
    // The bytes include the font's number, so the movies match only if the counter starts at 1 on
    // each new thread. Earlier tests may have advanced it on this thread, so it is set to 1 here.
    const ScopedValue names(fontNameCounter, 1);
    const Bytes expected = loaded(file).renderToSwf(0, 0);
    for (auto& movie : movies)
        EXPECT_EQ(movie.get(), expected);
}

} // namespace
} // namespace lumetra
