/*
 * Checks how outlines, styles and morphs in a document's markup become shape records, mostly by
 * building a small document and reading its tags back; only the arc test calls the geometry
 * directly. pathOf() turns records into a short text so that whole outlines can be compared at
 * once, and gradient() makes a fill style with a chosen number of entries. Sizes in the markup are
 * pixels unless marked tw, while the records hold twips, 20 to a pixel. Each built file also has a
 * box shape ahead of the tested ones, so the tests ask for the last shape.
 */
#include "movie/model/shapes.h"
#include "support/documents.h"
#include "swf/shape_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;

TEST(Shapes, Arcs) {
    struct Case {
        ArcOptions options;
        int curves, lines;
    };
    const Case cases[] = {
        {{0, 360, true}, 16, 0}, {{0, 360, true, 200}, 32, 0},
        {{0, 90, true}, 4, 1},   {{0, 90, true, 0, 1000}, 4, 2},
        {{0, -100}, 8, 0},       {{0, 90.5}, 4, 0},
        {{45, 45, true}, 4, 1},  {{0, 1e9}, 16, 0},
    };
    // Curves come in fours: 90 degrees give 4, 100 degrees in the negative direction 8 and a full
    // turn 16. An empty sweep still gives 4, and a huge one is held at 16. Lines appear only where
    // the third option, closing the arc, is set.
    for (const auto& [options, curves, lines] : cases) {
        const Edges edges = SWFArc({0, 0, 2000, 2000}, options).edges();
        EXPECT_EQ(std::ranges::count_if(edges, [](const Edge& edge) { return edge.control.has_value(); }), curves);
        EXPECT_EQ(std::ssize(edges), curves + lines) << options.endAngle;
    }
    // Angles run clockwise from the top, so in a 2000 by 1000 rectangle 0 degrees is (1000, 0) and
    // 90 degrees is (2000, 500). The closing line joins these two.
    EXPECT_EQ(SWFArc({0, 0, 2000, 1000}, {0, 90, true}).edges().back(), Edge::line({1000, 0}, {2000, 500}));
}

/// Where the pen goes: by a move (M), a line (L) or a run of curves (C).
std::string pathOf(const SwfShapeRecords& records) {
    std::vector<std::pair<char, SwfPoint>> steps;
    SwfPoint pen;
    // Lines and curves are relative, so pen adds them up, while a move is absolute. The records
    // must begin with a move, because a curve looks at the step before it; a style change without
    // a move makes value() throw.
    for (const SwfShapeRecord& record : records) {
        if (const auto* line = std::get_if<SwfLine>(&record)) {
            steps.emplace_back('L', pen = {pen.x + line->dx, pen.y + line->dy});
        } else if (const auto* curve = std::get_if<SwfCurve>(&record)) {
            // Only the end of a run of curves is kept, so the text does not depend on how many
            // curves an arc is split into.
            if (steps.back().first == 'C')
                steps.pop_back();
            pen = {pen.x + curve->controlDx + curve->anchorDx, pen.y + curve->controlDy + curve->anchorDy};
            steps.emplace_back('C', pen);
        } else {
            steps.emplace_back('M', pen = std::get<SwfStyleChange>(record).moveTo.value());
        }
    }
    std::string path;
    for (const auto& [kind, to] : steps)
        path += formatText(path.empty() ? "%c%d,%d" : " %c%d,%d", kind, to.x, to.y);
    return path;
}

TEST(Shapes, OutlinesAndTheirBounds) {
    const std::string points = "<point x='1' y='1'/><point x='2' y='1'/><point x='2' y='3'/>";
    const struct {
        std::string object;
        const char* path;
        SwfRect bounds;
    } cases[] = {
        {"<shape><square x='1' y='2' size='1'/></shape>", "M20,40 L40,40 L40,60 L20,60 L20,40", {20, 40, 40, 60}},
        {"<polygon closed='false'>" + points + "</polygon>", "M20,20 L40,20 L40,60", {20, 20, 40, 60}},
        {"<polygon>" + points + "<point y='4' control='true'/></polygon>",
         "M20,20 L40,20 L40,60 C20,20",
         {0, 20, 40, 80}},
        {"<arc radius='10' secondRadius='5' startAngle='90' endAngle='180' lineStyle='thin'/>",
         "M200,0 C0,100",
         {-220, -120, 220, 120}},
        {"<circle radius='5' secondRadius='10' endAngle='90'/>",
         "M0,-200 C100,0 M0,-200 L0,0 M100,0 L0,0",
         {-100, -200, 100, 200}},
        {"<circle y='5' radius='5' secondWidth='2'/>", "M0,0 C0,0 M0,40 C0,40", {-100, 0, 100, 200}},
        {"<oval x='1' y='2' width='4' height='2'/>", "M60,40 C60,40", {20, 40, 100, 80}},
    };
    // Squares and ovals are placed by their corner, circles and arcs by their centre. Bounds take
    // in control points, hence the 80 from y='4' in the third case, and the whole ellipse even if
    // a quarter is drawn: radii of 200 and 100 with a thin line of 20 give -220 to 220 and -120 to
    // 120.
    for (const auto& [object, path, bounds] : cases) {
        const SwfFile file = build({.objects = object});
        EXPECT_EQ(pathOf(last<SwfTagDefineShape3>(file.tags).records), path);
        EXPECT_EQ(last<SwfTagDefineShape3>(file.tags).bounds, bounds) << object;
    }
}

TEST(Shapes, AnOutlineSelectsItsLineAndBothFills) {
    const SwfFile file =
        build({.styles = "<lineStyle id='l' width='3' color='blue' alpha='9'/><solidFillStyle id='f' alpha='7'/>",
               .objects = "<square size='5' lineStyle='l' fillStyle='red' fillStyleS='f'/>"});
    const auto& shape = last<SwfTagDefineShape3>(file.tags);
    const auto& selected = std::get<SwfStyleChange>(shape.records.at(0));
    // Style indices count from 1, since 0 selects none. Index 2 is therefore at(1) in the list,
    // where 'f' is black because it names no colour.
    EXPECT_EQ(std::tuple(selected.lineStyle, selected.fillStyle0, selected.fillStyle1), std::tuple(1, 1, 2));
    EXPECT_EQ(shape.styles.lineStyles.at(0).width, 60);
    EXPECT_EQ(shape.styles.lineStyles.at(0).color, (SwfColor{0, 0, 255, 9}));
    EXPECT_EQ(dynamic_cast<SwfSolidFillStyle&>(*shape.styles.fillStyles.at(1)).color, (SwfColor{0, 0, 0, 7}));
}

TEST(Shapes, AShapeHoldsEachStyleOnceAndIsWidenedByItsLines) {
    const SwfFile file = build({.objects = "<shape><square size='5' fillStyle='red' lineStyle='thin'/>"
                                           "<square x='10' size='5' fillStyle='red' lineStyle='thin'/></shape>"});
    ASSERT_EQ(all<SwfTagDefineShape3>(file.tags).size(), 2U);
    const auto& shape = last<SwfTagDefineShape3>(file.tags);
    // The squares span 0 to 100 and 200 to 300 across. The bounds grow by the full line width of
    // 20 on each side, giving -20 to 320.
    EXPECT_EQ(shape.bounds, (SwfRect{-20, -20, 320, 120}));
    EXPECT_EQ(shape.styles.fillStyles.size(), 1U);
    EXPECT_EQ(shape.styles.lineStyles.size(), 1U);
}

std::string gradient(const char* id, int entries, const char* type = "type='linear'") {
    // All entries are alike, with ratio 9, so an entry that the builder adds can be told apart by
    // its ratio. Passing an empty type leaves the attribute out, which makes the gradient radial.
    return formatText("<gradientFillStyle id='%s' %s>", id, type) +
           repeatedText("<gradientEntry color='blue' alpha='7' ratio='9'/>", entries) + "</gradientFillStyle>";
}

TEST(Shapes, AGradientSpansItsPrimitiveAndHoldsEightEntries) {
    Parts parts{.styles = gradient("g", 9, ""),
                .objects = "<rectangle x='5' width='3200tw' height='1600tw' fillStyle='g'>"
                           "<fillTransformAttrs moveY='1'/></rectangle>"};
    EXPECT_EQ(failureOf(parts), "2006 Object has invalid content. Object id: g. A gradient holds at most 8 entries.");
    parts.ignoreErrors = true;
    const SwfFile file = build(parts);
    const auto& fill =
        dynamic_cast<SwfGradientFillStyle&>(*last<SwfTagDefineShape3>(file.tags).styles.fillStyles.at(0));
    // A gradient is defined on a square of 32768 units, so the scale is the primitive's size
    // divided by that. The translation is the primitive's centre plus the move: 100 + 1600 across,
    // and 800 + 20 down.
    EXPECT_EQ(fill.matrix, (SwfMatrix{true, 3200 / 32768.0, 1600 / 32768.0, false, 0, 0, 1700, 820}));
    EXPECT_EQ(fill.type, FillType::RadialGradient);
    // With errors ignored the ninth entry is cut off and the rest of the fill is kept.
    ASSERT_EQ(fill.gradient.size(), 8U);
    EXPECT_EQ(fill.gradient.back().color, (SwfColor{0, 0, 255, 7}));
}

TEST(Morphs, TheEndsAreCompletedWithoutChangingTheirStyles) {
    const SwfFile file = build({.styles = gradient("two", 2) + gradient("three", 3),
                                .objects = "<morph><square size='1' fillStyle='two' lineStyle='thin'/>"
                                           "<square size='2' fillStyle='three'/></morph><square fillStyle='two'/>"});
    const SwfMorphStyles& styles = last<SwfTagDefineMorphShape>(file.tags).styles;
    // The end names no line style, so it takes over the start's width of 20.
    EXPECT_EQ(styles.lineStyles.at(0).endWidth, 20);
    const SwfMorphGradientRecord& added =
        dynamic_cast<SwfMorphGradientFillStyle&>(*styles.fillStyles.at(0)).gradient.at(2);
    // The start has two entries and the end three, so the start gains a third with ratio 255,
    // while the end keeps its own 9.
    EXPECT_EQ(std::pair(added.start.ratio, added.end.ratio), (std::pair<std::uint8_t, std::uint8_t>(255, 9)));
    const auto& later =
        dynamic_cast<SwfGradientFillStyle&>(*last<SwfTagDefineShape3>(file.tags).styles.fillStyles.at(0));
    // The plain square uses the same style after the morph. It must still find two entries, which
    // it would not if the morph had completed the shared style in place.
    EXPECT_EQ(later.gradient.size(), 2U);

    const SwfFile otherSide =
        build({.objects = "<morph><square size='1' fillStyleS='red'/><square size='2'/></morph>"});
    const auto& solid =
        dynamic_cast<SwfMorphSolidFillStyle&>(*last<SwfTagDefineMorphShape>(otherSide.tags).styles.fillStyles.at(0));
    // A fill given only to the start is carried to the end, here for the other fill side.
    EXPECT_EQ(solid.endColor, (SwfColor{255, 0, 0, 255}));
}

TEST(Morphs, EachEndHasItsOwnBoundsLineColourAndGradientPlace) {
    const SwfFile file =
        build({.styles = gradient("g", 2) + "<lineStyle id='wide' width='2' color='blue'/>" +
                         "<solidFillStyle id='navy' color='navy'/>",
               .objects = "<morph><square size='2' lineStyle='thin' fillStyleS='red'/>"
                          "<square x='9' size='4' lineStyle='wide' fillStyle='g' fillStyleS='navy'/></morph>"});
    const auto& morph = last<SwfTagDefineMorphShape>(file.tags);
    // Each end is widened by its own line: 0 to 40 by 20, and 180 to 260 by 40.
    EXPECT_EQ(morph.startBounds, (SwfRect{-20, -20, 60, 60}));
    EXPECT_EQ(morph.endBounds, (SwfRect{140, -40, 300, 120}));

    const SwfMorphLineStyle& line = morph.styles.lineStyles.at(0);
    EXPECT_EQ(std::tuple(line.startWidth, line.endWidth, line.startColor.b, line.endColor.b),
              std::tuple(20, 40, 0, 255));

    const auto& selected = std::get<SwfStyleChange>(morph.startEdges.at(0));
    EXPECT_EQ(std::tuple(selected.lineStyle, selected.fillStyle0, selected.fillStyle1), std::tuple(1, 1, 2));
    const auto& fill = dynamic_cast<SwfMorphGradientFillStyle&>(*morph.styles.fillStyles.at(0));
    EXPECT_EQ(fill.type, FillType::LinearGradient);
    // The start has no fill on this side and borrows the end's gradient, but the gradient is
    // placed over the start's own square: the centres are at 20 and at 180 + 40.
    EXPECT_EQ(std::pair(fill.startMatrix.translateX, fill.endMatrix.translateX), std::pair(20, 220));
    const auto& solid = dynamic_cast<SwfMorphSolidFillStyle&>(*morph.styles.fillStyles.at(1));
    EXPECT_EQ(std::pair(solid.startColor, solid.endColor),
              std::pair(SwfColor{255, 0, 0, 255}, SwfColor{0, 0, 128, 255}));
}

TEST(Morphs, FillsOfDifferentKindsCannotMorph) {
    // Both fill sides are tried, as either one alone must stop a solid fill from turning into a
    // gradient.
    for (const char* fill : {"fillStyle", "fillStyleS"})
        EXPECT_EQ(
            failureOf({.styles = gradient("g", 2),
                       .objects = formatText("<morph id='m'><oval %s='red'/><oval %s='g'/></morph>", fill, fill)}),
            "200A Motion tweening is impossible. Object id: m.");
}

TEST(Morphs, BothEndsHaveTheSameRecordsInStep) {
    const auto polygon = [](int corners, int step) {
        std::string points;
        // Corners lie on a parabola, so no three are in line. The step sets how far apart they
        // are, which the case with 4000 uses to get very long edges.
        for (int i = 0; i < corners; ++i)
            points += formatText("<point x='%d' y='%d'/>", i * step, i * i);
        return "<polygon>" + points + "</polygon>";
    };
    const std::string ring = "<circle radius='9' width='2'/>";
    const std::pair<std::string, std::size_t> cases[] = {
        {polygon(3, 1) + polygon(10, 1), 1 + 10},
        {polygon(7, 1) + polygon(0, 1), 1 + 7},
        {polygon(3, 1) + polygon(3, 4000), 1 + 2 + 2 + 3},
        {"<circle radius='9' endAngle='90'/><circle radius='9' width='2' endAngle='170'/>", 1 + 18},
        {ring + polygon(4, 1), 2 + 32},
    };
    // A count is the moves plus the edges, and the end with fewer edges is filled up to match: 3
    // corners against 10 give 1 + 10, and even no corners against 7 give 1 + 7. A step of 4000
    // pixels is 80000 twips, more than one line record can hold, so the edges need 2, 2 and 3
    // records. The ring has two outlines of 16 curves each, and the polygon must gain a second
    // move.
    for (const auto& [ends, count] : cases) {
        const SwfFile file = build({.objects = "<morph>" + ends + "</morph>"});
        const auto& morph = last<SwfTagDefineMorphShape>(file.tags);
        const auto isMove = [](const SwfShapeRecord& record) { return std::holds_alternative<SwfStyleChange>(record); };
        EXPECT_EQ(morph.startEdges.size(), count);
        // Equal sizes are not enough, because the records are blended pair by pair: a move must
        // stand at the same index on both sides.
        EXPECT_TRUE(std::ranges::equal(morph.startEdges, morph.endEdges, {}, isMove, isMove)) << ends;
    }
}

} // namespace
} // namespace lumetra
