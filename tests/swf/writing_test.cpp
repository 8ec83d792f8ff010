/*
 * Checks the exact bytes that records, tags and actions are written as, given as hex pairs. The
 * tests compare a record's written form with a literal, in which tag supplies the header, or use
 * expectTooLarge for values that must be refused rather than cut short. Constructing a shape,
 * font, text or button takes the next character ID from a global counter, so the expected bytes
 * depend on the order in which a test builds its tags.
 */
#include "support/swf_records.h"
#include "swf/action_records.h"
#include "swf/button_tags.h"
#include "swf/font_tags.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"
#include "swf/sound_tags.h"
#include "swf/text_tags.h"
#include "swf/timeline_tags.h"

#include <gmock/gmock.h>

namespace lumetra::SwfLib {
namespace {

using testing::StartsWith;

template <class Record> void expectTooLarge(Record&& record) {
    EXPECT_EQ(failureCodeOf([&] { written(record); }), SwfException::Code::TooLarge) << typeid(Record).name();
}

// GoogleTest builds a new fixture for each test, so IDs start at 1 in every one and do not depend
// on the tests that ran before.
struct Writing : testing::Test {
    ScopedValue<int> ids{nextCharacterId, 1};
};

TEST_F(Writing, BitFieldsTakeTheNarrowestWidth) {
    EXPECT_EQ(written(SwfRect{}), "10 00");
    EXPECT_EQ(written(SwfMatrix{}), "00");
    // 20 needs five bits and a sign, so the width field holds 6; 7 + 2 * 6 = 19 bits are then
    // padded to three bytes.
    EXPECT_EQ(written(SwfMatrix{.translateX = 20}), "0C A0 00");
    EXPECT_EQ(written(SwfColorTransform{.hasAdd = true, .add = {10, 20, 30, 40}}), "9C 51 43 CA 00");
}

TEST_F(Writing, PushedValues) {
    EXPECT_EQ(written(SwfActionPush({SwfValueDouble{1.0}})), "96 09 00 06 00 00 F0 3F 00 00 00 00");
    EXPECT_EQ(written(SwfActionPush({SwfValueInteger{5}, SwfValueString{"a"}})), "96 08 00 07 05 00 00 00 00 61 00");
}

TEST_F(Writing, AShape) {
    SwfTagDefineShape3 shape;
    shape.styles.fillStyles.add<SwfSolidFillStyle>(SwfColor{255, 0, 0, 255});
    shape.records.push_back(SwfStyleChange{.moveTo = SwfPoint{20, 20}, .fillStyle0 = 1});
    shape.records.push_back(SwfLine{100, 0});
    // 100 takes seven bits and a sign. The edge stores that width of 8 less 2, and a horizontal
    // line writes only its x.
    EXPECT_EQ(written(shape), tag(32, "01 00 10 00 01 00 FF 00 00 FF 00 11 0C CA 29 D8 64 00"));
}

TEST_F(Writing, OnlyLaterShapeTagsHoldManyStyles) {
    SwfTagDefineShape old;
    SwfTagDefineShape2 shape;
    old.styles.lineStyles.resize(300);
    shape.styles.lineStyles.resize(300);
    expectTooLarge(old);
    // 18 characters skip the six bytes of a long header. The ID is 2 because old took 1, and FF
    // announces a 16-bit count, here 300.
    EXPECT_THAT(written(shape).substr(18), StartsWith("02 00 10 00 00 FF 2C 01"));
}

TEST_F(Writing, AFontChoosesItsWidths) {
    SwfTagDefineFont2 font;
    font.name = "A";
    font.glyphs.resize(1);
    font.codes = {'a'};
    EXPECT_EQ(written(font, 5), tag(48, "01 00 00 00 01 41 01 00 04 00 06 00 10 00 61"));
    EXPECT_EQ(written(font, 6), tag(48, "01 00 04 00 01 41 01 00 04 00 06 00 10 00 61 00"));

    // Each line takes 29 bits, so the glyph fills about 72,500 bytes and the offsets behind it no
    // longer fit 16 bits.
    for (int i = 0; i < 20'000; ++i)
        font.glyphs[0].push_back(SwfLine{1000, 1000});
    const SwfTags copy = parsed(written(font));
    EXPECT_THAT(written(font).substr(18), StartsWith("01 00 0C 00 01 41 01 00 08 00 00 00"));
    EXPECT_EQ(dynamic_cast<SwfTagDefineFont2&>(*copy[0]).codes, font.codes);
}

TEST_F(Writing, Texts) {
    SwfTagDefineText2 text;
    text.records.add().glyphs = {{5, 200}, {0, -8}};
    EXPECT_EQ(written(text), tag(33, "01 00 10 00 00 03 09 80 02 AC 81 F8 00"));

    SwfTagDefineEditText field({.hasText = true});
    field.variableName = "v";
    field.initialText = "t";
    EXPECT_EQ(written(field), tag(37, "02 00 10 00 80 00 76 00 74 00"));
}

TEST_F(Writing, AButtonRecordWithoutAStateIsShownInAll) {
    SwfTagDefineButton2 button;
    button.records.add().characterId = 7;
    button.buttonActions.emplace_back().actions.add(ActionCode::End);
    EXPECT_EQ(written(button), tag(34, "01 00 00 0A 00 0F 07 00 00 00 00 00 00 00 00 00 00 00"));
}

/// The offset leads right behind the records, or is 0 for no handlers, and only the last handler has no length.
TEST_F(Writing, AButtonLeadsToItsHandlersAndEndsTheLastOne) {
    // The last 00 ends the list of records. The offset counts its own two bytes too: 2 + 8 = 0A.
    const std::string record = "0F 07 00 00 00 00 00 00";
    const std::pair<std::vector<std::uint16_t>, std::string> cases[] = {
        {{}, "00 00 " + record},
        {{4}, "0A 00 " + record + " 00 00 04 00 00"},
        {{4, 8, 16}, "0A 00 " + record + " 05 00 04 00 00 05 00 08 00 00 00 00 10 00 00"},
    };
    for (const auto& [conditions, body] : cases) {
        nextCharacterId = 1;
        SwfTagDefineButton2 button;
        button.records.add().characterId = 7;
        for (const std::uint16_t condition : conditions)
            button.buttonActions.emplace_back(condition).actions.add(ActionCode::End);
        EXPECT_EQ(written(button), tag(34, "01 00 00 " + body)) << conditions.size();
    }
}

TEST_F(Writing, AValueThatItsFieldCannotHoldIsRefused) {
    // A five-bit width allows at most 31 bits for a value, and 2^30 needs 32 with its sign. The
    // scale of 16384 meets the same limit, because in 16.16 fixed point it is 16384 * 65536 =
    // 2^30.
    expectTooLarge(SwfRect{0, 0, 1 << 30, 0});
    expectTooLarge(SwfMatrix{.hasScale = true, .scaleX = 16384});
    expectTooLarge(SwfMatrix{.hasRotate = true, .rotateSkew1 = std::numeric_limits<double>::quiet_NaN()});
    expectTooLarge(SwfMatrix{.translateY = INT32_MIN});
    expectTooLarge(SwfColorTransform{.hasMult = true, .mult = {.a = 1 << 14}});
    expectTooLarge(SwfLine{maxEdgeDelta + 1, 0});
    expectTooLarge(SwfCurve{0, 0, 0, minEdgeDelta - 1});
    expectTooLarge(SwfLineStyle{-1});
    expectTooLarge(SwfTagRemoveObject2(maxDepth + 1));
    expectTooLarge(SwfTagFrameLabel(SwfString("a\0b", 3)));
    expectTooLarge(SwfActionGotoFrame(0x10000));
    // The terminating null makes this 0x10000 bytes, one more than the length field holds.
    expectTooLarge(SwfActionSetTarget(SwfString(0xFFFF, 'a')));
    expectTooLarge(SwfTextRecord{.glyphs = SwfGlyphEntries(256)});
    expectTooLarge(SwfSoundInfo{.envelope = SwfSoundEnvelopes(256)});

    SwfTagDefineFont2 font;
    font.name.assign(256, 'a');
    expectTooLarge(font);

    SwfButtonActions handlers;
    // Two handlers are needed, since the last one writes no length that could overflow.
    handlers.resize(2);
    handlers[0].actions.add<SwfActionCompiled>(Bytes(0x10000));
    expectTooLarge(handlers);
}

TEST_F(Writing, CharacterIdsRunOut) {
    // The highest ID is still handed out; only the next construction throws.
    nextCharacterId = maxCharacterId;
    EXPECT_EQ(SwfTagDefineSprite().characterId, 0xFFFF);
    EXPECT_EQ(failureCodeOf([] { SwfTagDefineSprite(); }), SwfException::Code::TooLarge);
}

} // namespace
} // namespace lumetra::SwfLib
