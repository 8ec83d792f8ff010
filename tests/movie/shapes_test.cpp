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
    for (const auto& [options, curves, lines] : cases) {
        const Edges edges = SWFArc({0, 0, 2000, 2000}, options).edges();
        EXPECT_EQ(std::ranges::count_if(edges, [](const Edge& edge) { return edge.control.has_value(); }), curves);
        EXPECT_EQ(std::ssize(edges), curves + lines) << options.endAngle;
    }
    EXPECT_EQ(SWFArc({0, 0, 2000, 1000}, {0, 90, true}).edges().back(), Edge::line({1000, 0}, {2000, 500}));
}

TEST(Shapes, AShapeHoldsEachStyleOnceAndIsWidenedByItsLines) {
    const SwfFile file = build({.objects = "<shape><square size='5' fillStyle='red' lineStyle='thin'/>"
                                           "<square x='10' size='5' fillStyle='red' lineStyle='thin'/></shape>"});
    ASSERT_EQ(all<SwfTagDefineShape3>(file.tags).size(), 2U);
    const auto& shape = last<SwfTagDefineShape3>(file.tags);
    EXPECT_EQ(shape.bounds, (SwfRect{-20, -20, 320, 120}));
    EXPECT_EQ(shape.styles.fillStyles.size(), 1U);
    EXPECT_EQ(shape.styles.lineStyles.size(), 1U);
}

std::string gradient(const char* id, int entries) {
    return formatText("<gradientFillStyle id='%s' type='linear'>", id) +
           repeatedText("<gradientEntry color='blue' ratio='9'/>", entries) + "</gradientFillStyle>";
}

TEST(Shapes, AGradientSpansItsPrimitiveAndKeepsEightEntries) {
    const SwfFile file = build({.styles = gradient("g", 9),
                                .objects = "<rectangle x='5' width='3200tw' height='1600tw' fillStyle='g'>"
                                           "<fillTransformAttrs moveY='1'/></rectangle>"});
    const auto& fill =
        dynamic_cast<SwfGradientFillStyle&>(*last<SwfTagDefineShape3>(file.tags).styles.fillStyles.at(0));
    EXPECT_EQ(fill.matrix, (SwfMatrix{true, 3200 / 32768.0, 1600 / 32768.0, false, 0, 0, 1700, 820}));
    EXPECT_EQ(fill.gradient.size(), 8U);
}

TEST(Morphs, TheEndsAreCompletedWithoutChangingTheirStyles) {
    const SwfFile file = build({.styles = gradient("two", 2) + gradient("three", 3),
                                .objects = "<morph><square size='1' fillStyle='two' lineStyle='thin'/>"
                                           "<square size='2' fillStyle='three'/></morph><square fillStyle='two'/>"});
    const SwfMorphStyles& styles = last<SwfTagDefineMorphShape>(file.tags).styles;
    EXPECT_EQ(styles.lineStyles.at(0).endWidth, 20);
    const SwfMorphGradientRecord& added =
        dynamic_cast<SwfMorphGradientFillStyle&>(*styles.fillStyles.at(0)).gradient.at(2);
    EXPECT_EQ(std::pair(added.start.ratio, added.end.ratio), (std::pair<std::uint8_t, std::uint8_t>(255, 9)));
    const auto& later =
        dynamic_cast<SwfGradientFillStyle&>(*last<SwfTagDefineShape3>(file.tags).styles.fillStyles.at(0));
    EXPECT_EQ(later.gradient.size(), 2U);
}

TEST(Morphs, FillsOfDifferentKindsCannotMorph) {
    for (const char* fill : {"fillStyle", "fillStyleS"})
        EXPECT_EQ(failureOf({.styles = gradient("g", 2),
                             .objects = formatText("<morph><oval %s='red'/><oval %s='g'/></morph>", fill, fill)}),
                  "200A Motion tweening is impossible.");
}

TEST(Morphs, BothEndsHaveTheSameRecordsInStep) {
    const auto polygon = [](int corners, int step) {
        std::string points;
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
    for (const auto& [ends, count] : cases) {
        const SwfFile file = build({.objects = "<morph>" + ends + "</morph>"});
        const auto& morph = last<SwfTagDefineMorphShape>(file.tags);
        const auto isMove = [](const SwfShapeRecord& record) { return std::holds_alternative<SwfStyleChange>(record); };
        EXPECT_EQ(morph.startEdges.size(), count);
        EXPECT_TRUE(std::ranges::equal(morph.startEdges, morph.endEdges, {}, isMove, isMove)) << ends;
    }
}

} // namespace
} // namespace lumetra
