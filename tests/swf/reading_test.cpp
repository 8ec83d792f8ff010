/*
 * Feeds tags spelled out in hexadecimal through the SWF reader and writer, and checks the bytes
 * that come back as well as the fields in between. The table `samples` drives three of the tests:
 * one renumbers the character ids and writes the tag back, one runs the entry's own field check,
 * and one cuts the tag short at each length. `withIds` turns an entry into a complete tag,
 * `parsed` reads it and `written` gives it back as text. The remaining tests bring their own
 * cases, for tags that are written otherwise than they were read and for tags that must be
 * refused.
 */
#include "platform/size_limits.h"
#include "support/swf_records.h"
#include "swf/bitmap_tags.h"
#include "swf/button_tags.h"
#include "swf/control_tags.h"
#include "swf/font_tags.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"
#include "swf/sound_tags.h"
#include "swf/text_tags.h"
#include "swf/timeline_tags.h"
#include "swf/video_tags.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace lumetra::SwfLib {
namespace {

/// The parsed record must be a `Record`, whose fields `expect` checks. The bytes that a record writes back prove little
/// on their own: a mistake made alike in reading and in writing, such as two flags swapped in both, passes through
/// them.
using Check = std::function<void(const SwfTag&)>;

// Wraps checks on a concrete record into a `Check` that takes any tag. The lambda returns nothing
// because ASSERT_NE leaves by a plain `return`; on a tag of another type it ends here, before
// `expect` could use the null pointer.
template <class Record> Check fields(auto expect) {
    return [expect](const SwfTag& tag) {
        const auto* record = dynamic_cast<const Record*>(&tag);
        ASSERT_NE(record, nullptr) << typeid(tag).name();
        expect(*record);
    };
}

/// The record that `pointer` holds, which must be a `Record`.
template <class Record> const Record& as(const auto& pointer) {
    // The cast to a reference throws std::bad_cast for another type, so a wrong style class ends
    // the test instead of yielding a null pointer.
    return dynamic_cast<const Record&>(*pointer);
}

/// A shape's records in a few words each, in the order that they draw.
std::string described(const SwfShapeRecords& records) {
    std::string text;
    for (const SwfShapeRecord& record : records) {
        text += text.empty() ? "" : "; ";
        if (const auto* line = std::get_if<SwfLine>(&record)) {
            text += formatText("line %d %d", line->dx, line->dy);
        } else if (const auto* curve = std::get_if<SwfCurve>(&record)) {
            text +=
                formatText("curve %d %d %d %d", curve->controlDx, curve->controlDy, curve->anchorDx, curve->anchorDy);
        } else {
            // Whatever is neither a line nor a curve must be a style change; std::get would throw
            // for any further alternative.
            const auto& change = std::get<SwfStyleChange>(record);
            std::string words;
            const auto say = [&](const std::string& word) { words += (words.empty() ? "" : ", ") + word; };
            if (change.moveTo)
                say(formatText("move %d %d", change.moveTo->x, change.moveTo->y));
            // The indexes are optional because a record may leave a style as it is. An index of 0
            // that is present is still printed, as "fill0 0", and so differs from one that is
            // absent.
            const std::pair<const char*, std::optional<int>> indexes[] = {
                {"fill0", change.fillStyle0}, {"fill1", change.fillStyle1}, {"line", change.lineStyle}};
            for (const auto& [name, index] : indexes) {
                if (index)
                    say(formatText("%s %d", name, *index));
            }
            if (change.newStyles)
                say(formatText("new fills %zu, new lines %zu", change.newStyles->fillStyles.size(),
                               change.newStyles->lineStyles.size()));
            text += words;
        }
    }
    return text;
}

// Gathers the format byte's four fields in one tuple, so that a single comparison covers them. 0F,
// for example, gives format 0, rate 3, 16 bits and stereo.
auto soundFormat(const SwfSound& sound) {
    return std::tuple(sound.format, sound.rate, sound.is16Bit, sound.stereo);
}

Check video(int deblocking, bool smoothing) {
    // The three video samples share their frame count and size, and differ in the flags byte. Its
    // lowest bit is smoothing and the three above it are deblocking: 05 gives 2 and true, 0A gives
    // 5 and false, 06 gives 3 and false.
    return fields<SwfTagDefineVideoStream>([=](auto& video) {
        EXPECT_EQ(std::tuple(video.numFrames, video.width, video.height), std::tuple(1, 2, 3));
        EXPECT_EQ(video.deblocking, deblocking);
        EXPECT_EQ(video.smoothing, smoothing);
    });
}

// One tag to be read, written back and, where `check` is set, looked into. `code` and `body` are
// kept apart because the header depends on the body's length, which is known only once the ids are
// filled in.
struct Sample {
    const char* name;
    int code;
    std::string body; ///< "ID" marks each character id, which reads as 5.
    /// None where the bytes say it all: for a tag kept as bytes, and for fields that no mistake could swap unseen.
    Check check;
    // Passed to the reader and the writer alike, since the layout of some tags depends on it: the
    // clip actions of SWF 5 have narrower event fields than those of SWF 7.
    std::uint8_t version = 7;
};

// Pieces shared by the samples; they have to stand before the table, which is built from them when
// the program starts. `rect` and `glyph` are the same bytes read in two ways: as a rectangle, 10
// 00 gives 2 bits for each of four zero sides; as an outline, it gives 1 fill bit, no line bits
// and an end record.
const std::string rect = "10 00", rgba = "01 02 03 04", rgba2 = "05 06 07 08", shapeEnd = "11 00", glyph = "10 00";

/// Where a record has several flags, or fields of one kind, the samples give them values that differ from their
/// neighbours', so that two of them swapped in reading and in writing alike read as other values.
const Sample samples[] = {
    {"shape", 2,
     "ID 3E C5 02 9E 00 02 10 00 01 80 01 02 03 41 ID 00 01 14 00 01 02 03 "
     "21 34 C5 3D 75 A8 ED A2 CE 84 43 34 65 D1 D0 00",
     fields<SwfShapeTag>([](auto& shape) {
         // The bounds are stored as xMin, xMax, yMin, yMax, each as wide as the first five bits
         // say. In 3E C5 02 9E 00 these are 00111, for 7 bits, and the next seven, 1101100, are
         // -20.
         EXPECT_EQ(shape.bounds, (SwfRect{.xMin = -20, .yMin = 10, .xMax = 40, .yMax = 60}));
         ASSERT_EQ(shape.styles.fillStyles.size(), 2U);
         const auto& gradient = as<SwfGradientFillStyle>(shape.styles.fillStyles[0]);
         ASSERT_EQ(gradient.gradient.size(), 1U);
         EXPECT_EQ(gradient.gradient[0].ratio, 0x80);
         EXPECT_EQ(gradient.gradient[0].color, (SwfColor{1, 2, 3}));
         ASSERT_EQ(shape.styles.lineStyles.size(), 1U);
         EXPECT_EQ(shape.styles.lineStyles[0].width, 20);
         EXPECT_EQ(shape.styles.lineStyles[0].color, (SwfColor{1, 2, 3}));
         // The edges cover each way to store a line: 40 -10 has both deltas, while 0 25 and -30 0
         // store one delta and a flag for its direction. The reader has to supply the missing
         // zero.
         EXPECT_EQ(described(shape.records),
                   "move 10 30, fill1 2, line 1; line 40 -10; line 0 25; line -30 0; fill0 1, fill1 2; curve 5 -6 7 8");
     })},
    {"fill without a bitmap", 22, "ID " + rect + " 01 41 FF FF 00 00 " + shapeEnd},
    {"new styles", 32, "ID " + rect + " 00 00 11 40 01 40 ID 00 00 11 00"},
    {"a new style beyond the old ones", 22, "ID " + rect + " 00 00 21 52 02 40 ID 00 40 ID 00 00 21 00",
     fields<SwfShapeTag>(
         [](auto& shape) { EXPECT_EQ(described(shape.records), "fill1 2, new fills 2, new lines 0"); })},
    {"reflected and focal gradients", 2, "ID " + rect + " 02 10 00 41 80 01 02 03 13 00 11 80 01 02 03 80 00 00 21 00"},
    {"morph", 46,
     "ID 10 00 3F 63 C5 19 00 2C 00 00 00 03 00 " + rgba + " " + rgba2 + " 12 00 00 81 00 " + rgba + " FF " + rgba2 +
         " 43 ID 00 00 01 01 00 02 00 " + rgba + " " + rgba2 + " 21 00 21 00",
     fields<SwfTagDefineMorphShape>([](auto& morph) {
         // Only the end bounds are checked, as the start bounds are the all-zero `rect`; start and
         // end swapped would show here.
         EXPECT_EQ(morph.endBounds, (SwfRect{.xMin = -10, .yMin = 20, .xMax = 30, .yMax = 50}));
         const SwfColor start{1, 2, 3, 4}, end{5, 6, 7, 8};
         ASSERT_EQ(morph.styles.fillStyles.size(), 3U);
         const auto& solid = as<SwfMorphSolidFillStyle>(morph.styles.fillStyles[0]);
         EXPECT_EQ(std::tuple(solid.startColor, solid.endColor), std::tuple(start, end));
         const auto& gradient = as<SwfMorphGradientFillStyle>(morph.styles.fillStyles[1]);
         // The count byte is 81, yet there is one entry: the count is in its low four bits, and
         // the high bits hold other gradient settings that must survive the round trip.
         ASSERT_EQ(gradient.gradient.size(), 1U);
         EXPECT_EQ(std::tuple(gradient.gradient[0].start.ratio, gradient.gradient[0].end.ratio), std::tuple(0, 0xFF));
         EXPECT_EQ(std::tuple(gradient.gradient[0].start.color, gradient.gradient[0].end.color),
                   std::tuple(start, end));
         ASSERT_EQ(morph.styles.lineStyles.size(), 1U);
         const SwfMorphLineStyle& line = morph.styles.lineStyles[0];
         EXPECT_EQ(std::tuple(line.startWidth, line.endWidth), std::tuple(1, 2));
         EXPECT_EQ(std::tuple(line.startColor, line.endColor), std::tuple(start, end));
     })},
    {"placement", 4, "ID 01 00 0C A0 00 88 20", fields<SwfTagPlaceObject>([](auto& place) {
         ASSERT_TRUE(place.colorTransform);
         EXPECT_TRUE(place.colorTransform->hasAdd && !place.colorTransform->hasMult);
         // 88 20 starts with the flags 1 and 0, for add without mult, and a width of 2 bits. The
         // terms are then 00, 00 and 10, and the last, being signed, is -2.
         EXPECT_EQ(place.colorTransform->add, (SwfColorTransform::Terms{0, 0, -2}));
     })},
    {"move", 26, "01 01 00"},
    {"placement with all fields", 26,
     "7E 01 00 ID C9 80 00 20 00 31 20 00 50 00 0E 52 C0 9C 51 43 CA 00 05 00 61 00 09 00",
     fields<SwfTagPlaceObject2>([](auto& place) {
         EXPECT_FALSE(place.move || place.clipActions);
         // Scale and rotation are 16.16 fixed-point numbers: the bits of `scaleX` make 0x18000,
         // which divided by 65536 is 1.5. Each of the six values differs from the others, so that
         // no two can trade places unnoticed.
         EXPECT_EQ(place.matrix, (SwfMatrix{.hasScale = true,
                                            .scaleX = 1.5,
                                            .scaleY = 0.5,
                                            .hasRotate = true,
                                            .rotateSkew0 = 0.25,
                                            .rotateSkew1 = -0.75,
                                            .translateX = 20,
                                            .translateY = -40}));
         ASSERT_TRUE(place.colorTransform);
         EXPECT_EQ(place.colorTransform->add, (SwfColorTransform::Terms{10, 20, 30, 40}));
         EXPECT_EQ(place.ratio, 5);
         EXPECT_EQ(place.name, "a");
         EXPECT_EQ(place.clipDepth, 9);
     })},
    {"clip actions", 26,
     "80 01 00 00 00 01 00 06 00 01 00 04 00 01 00 00 00 00 00 00 02 00 02 00 00 00 0D 00 00 00 00 00",
     fields<SwfTagPlaceObject2>([](auto& place) {
         ASSERT_TRUE(place.clipActions);
         ASSERT_EQ(place.clipActions->size(), 2U);
         // The bytes 01 00 06 00, lowest first, hold bits 0, 17 and 18: onLoad, onKeyPress and
         // onConstruct. The first handler takes bits 0 and 18, the second bit 17.
         EXPECT_EQ(place.clipActions->allEvents, 0x60001U);
         const SwfClipAction &first = (*place.clipActions)[0], &second = (*place.clipActions)[1];
         EXPECT_TRUE(first.handles(ClipEvent::onLoad) && first.handles(ClipEvent::onConstruct));
         EXPECT_EQ(second.events, 1U << static_cast<int>(ClipEvent::onKeyPress));
         // A key code precedes the actions of a handler for onKeyPress, and the handler's length
         // counts it: the length is 2, for 0D and the single action byte 00.
         EXPECT_EQ(second.keyCode, 13);
     })},
    {"clip actions, one of which the clip is not sent", 26,
     "80 01 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00", fields<SwfTagPlaceObject2>([](auto& place) {
         ASSERT_TRUE(place.clipActions);
         // The tag's own event mask is kept as it was read, and not worked out again from the
         // handlers. Here it is 0 although a handler names onLoad, and recomputing it would change
         // the bytes.
         EXPECT_EQ(place.clipActions->allEvents, 0U);
         ASSERT_EQ(place.clipActions->size(), 1U);
         EXPECT_TRUE((*place.clipActions)[0].handles(ClipEvent::onLoad));
     })},
    {"clip actions of SWF 5", 26, "80 01 00 00 00 01 00 01 00 01 00 00 00 00 00 00", {}, 5},
    {"clip action flag of SWF 4", 26, "80 01 00", {}, 4},
    {"removal", 5, "ID 01 00"},
    {"anchor", 43, "66 00 01"},
    {"sprite", 39, "ID 01 00 02 07 01 00 40 00 00 00"},
    {"actions behind End", 12, "99 02 00 01 00 00 07 00"},
    {"a jump over what is no action", 12, "99 02 00 04 00 96 01 00 55 00"},
    {"an action longer than its fields", 59, "ID 87 03 00 01 00 00 00"},
    {"actions without End", 12, "07"},
    {"exports", 56, "02 00 ID 61 00 ID 62 00", fields<SwfTagExportAssets>([](auto& exports) {
         ASSERT_EQ(exports.assets.size(), 2U);
         EXPECT_EQ(std::tuple(exports.assets[0]->name, exports.assets[1]->name), std::tuple("a", "b"));
     })},
    {"imports", 57, "75 00 01 00 ID 61 00"},
    {"JPEG", 6, "ID FF D8"},
    {"JPEG tables", 8, "FF D8"},
    {"JPEG with alpha", 35, "ID 02 00 00 00 FF D8 78 9C"},
    {"lossless", 20, "ID 03 02 00 03 00 00 " + repeated("AA", 60), fields<SwfLosslessTag>([](auto& bitmap) {
         EXPECT_EQ(std::tuple(bitmap.width, bitmap.height), std::tuple(2, 3));
     })},
    {"font", 10, "ID 04 00 06 00 " + repeated(glyph, 2)},
    {"font info", 13, "ID 01 41 2A 61 62 63", fields<SwfTagDefineFontInfo>([](auto& info) {
         // Flags 2A are 20, 08 and 02: small text, ANSI and bold. The lowest bit is clear, so each
         // character code takes one byte.
         EXPECT_TRUE(info.bold && info.ansi && info.smallText);
         EXPECT_FALSE(info.italic || info.shiftJIS);
     })},
    {"font info 2", 62, "ID 01 41 23 01 61 00", fields<SwfTagDefineFontInfo2>([](auto& info) {
         // Flags 23 have the lowest bit set, which makes the character code 61 00 two bytes wide.
         // The language stands between the flags and the codes.
         EXPECT_TRUE(info.bold && info.smallText && !info.italic);
         EXPECT_EQ(info.language, 1);
     })},
    {"font with kerning", 48,
     "ID 95 00 01 41 01 00 04 00 06 00 10 00 61 00 01 00 02 00 03 00 04 00 10 00 01 00 61 00 62 00 FF FF",
     fields<SwfTagDefineFont2>([](auto& font) {
         EXPECT_TRUE(font.bold && font.ansi);
         EXPECT_FALSE(font.italic || font.smallText || font.shiftJIS);
         EXPECT_EQ(std::tuple(font.ascent, font.descent, font.leading), std::tuple(1, 2, 3));
         // The layout values follow the code table and are present because flags 95 have the top
         // bit set. Bit 04 makes the codes two bytes wide, in the kerning pairs too, so 61 00 62
         // 00 FF FF is 'a', 'b' and -1.
         EXPECT_EQ(font.advances, SwfVector<int>{4});
         ASSERT_EQ(font.kerning.size(), 1U);
         EXPECT_EQ(std::tuple(font.kerning[0].code1, font.kerning[0].code2, font.kerning[0].adjustment),
                   std::tuple('a', 'b', -1));
     })},
    {"text", 11, "ID 10 00 00 03 09 8F ID 01 02 03 01 00 02 00 F0 00 02 AC 81 F8 85 04 05 06 03 00 00 00",
     fields<SwfTextTag>([](auto& text) {
         ASSERT_EQ(text.records.size(), 2U);
         const SwfTextRecord &first = *text.records[0], &second = *text.records[1];
         EXPECT_TRUE(first.fontId);
         EXPECT_EQ(first.textHeight, 240);
         EXPECT_EQ(first.color, (SwfColor{1, 2, 3}));
         EXPECT_EQ(std::tuple(first.xOffset, first.yOffset), std::tuple(1, 2));
         ASSERT_EQ(first.glyphs.size(), 2U);
         // Glyphs are packed with the widths given ahead of the records, here 3 bits for the index
         // and 9 for the advance. AC 81 F8 splits into 101, 011001000, 000 and 111111000: index 5
         // with advance 200, then index 0 with advance -8, as only the advance is signed.
         EXPECT_EQ(std::tuple(first.glyphs[0].index, first.glyphs[0].advance), std::tuple(5U, 200));
         EXPECT_EQ(std::tuple(first.glyphs[1].index, first.glyphs[1].advance), std::tuple(0U, -8));
         // The second record starts with 85 where the first has 8F: colour and x offset are there,
         // font and y offset are not. An absent y offset must stay absent, and not become a zero
         // that would be written out.
         EXPECT_FALSE(second.fontId || second.yOffset);
         EXPECT_EQ(second.color, (SwfColor{4, 5, 6}));
         EXPECT_EQ(second.xOffset, 3);
     })},
    {"text field", 37, "ID 10 00 D7 6C ID F0 00 " + rgba + " 09 00 02 01 00 02 00 FD FF FC FF 76 00 74 00",
     fields<SwfTagDefineEditText>([](auto& field) {
         // D7 6C sets ten of the flags and leaves six clear. The sample below has another mixture,
         // B2 CA, so that flags which agree here, such as `hasFont` and `hasMaxLength`, differ
         // there.
         EXPECT_TRUE(field.hasFont && field.hasMaxLength && field.hasTextColor && field.password && field.wordWrap &&
                     field.hasText && field.wasStatic && field.border && field.hasLayout && field.autoSize);
         EXPECT_FALSE(field.readOnly || field.multiline || field.useOutlines || field.html || field.noSelect ||
                      field.fontClass);
         EXPECT_EQ(field.fontHeight, 240);
         EXPECT_EQ(field.maxLength, 9);
         // The margins are unsigned in the sample's range, while FD FF and FC FF must come out as
         // -3 and -4.
         EXPECT_EQ(std::tuple(field.leftMargin, field.rightMargin, field.indent, field.leading),
                   std::tuple(1, 2, -3, -4));
         EXPECT_EQ(field.variableName, "v");
         EXPECT_EQ(field.initialText, "t");
     })},
    {"text field with a font class", 37, "ID 10 00 B2 CA 46 00 F0 00 07 00 76 00 74 00",
     fields<SwfTagDefineEditText>([](auto& field) {
         EXPECT_TRUE(field.hasMaxLength && field.password && field.multiline && field.hasText && field.html &&
                     field.border && field.autoSize);
         EXPECT_FALSE(field.hasFont || field.hasTextColor || field.readOnly || field.wordWrap || field.useOutlines ||
                      field.wasStatic || field.noSelect || field.hasLayout);
         EXPECT_EQ(field.fontClass, "F");
         // The height is present although `hasFont` is false: a font named by its class brings one
         // as well.
         EXPECT_EQ(field.fontHeight, 240);
         EXPECT_EQ(field.maxLength, 7);
     })},
    {"Speex sound", 14, "ID B2 01 00 00 00 00 00", fields<SwfTagDefineSound>([](auto& sound) {
         // The format byte B2 is 1011 00 1 0: format 11, rate 0, 16 bits, mono.
         EXPECT_EQ(soundFormat(sound.sound), std::tuple(SoundCodec::Speex, SoundRate::Hz5512, true, false));
     })},
    {"sound", 14, "ID 2F 01 00 00 00 00 00"},
    {"sound start", 15, "ID 1F 01 00 00 00 02 00 00 00 03 00 01 00 00 00 00 01 00 02 00",
     fields<SwfTagStartSound>([](auto& start) {
         const SwfSoundInfo& info = start.soundInfo;
         EXPECT_TRUE(info.syncNoMultiple && !info.syncStop);
         // Flags 1F announce all four optional parts, stored in the order in point, out point,
         // loops, envelope. With 1, 2 and 3 as values, a part read out of turn shows.
         EXPECT_EQ(std::tuple(info.inPoint, info.outPoint, info.loopCount), std::tuple(1U, 2U, 3));
         ASSERT_TRUE(info.envelope);
         ASSERT_EQ(info.envelope->size(), 1U);
         const SwfSoundEnvelope& point = (*info.envelope)[0];
         EXPECT_EQ(std::tuple(point.pos44, point.leftLevel, point.rightLevel), std::tuple(0U, 1, 2));
     })},
    {"button sounds", 17, "ID 00 00 ID 2A 05 00 00 00 00 00 00 00 00",
     fields<SwfTagDefineButtonSound>([](auto& sounds) {
         const auto& transitions = sounds.transitions;
         // An id of 0 means no sound, and no sound info follows it. Only the second of the four
         // transitions has one, so reading info behind a zero id would throw off everything after
         // it.
         EXPECT_EQ(std::tuple(transitions[0].soundId, transitions[2].soundId, transitions[3].soundId),
                   std::tuple(0, 0, 0));
         const SwfSoundInfo& info = transitions[1].soundInfo;
         EXPECT_TRUE(info.syncStop && !info.syncNoMultiple);
         EXPECT_FALSE(info.inPoint || info.loopCount);
         EXPECT_EQ(info.outPoint, 5U);
         // An envelope with no points is not the same as no envelope: the flag is set and the
         // count is 0, and both have to be written back.
         EXPECT_TRUE(info.envelope && info.envelope->empty());
     })},
    {"MP3 stream", 45, "0F 2F 2D 07 FF FF", fields<SwfStreamHeadTag>([](auto& head) {
         EXPECT_EQ(soundFormat(head.playback), std::tuple(SoundCodec::Pcm, SoundRate::Hz44100, true, true));
         // The MP3 stream ends in two bytes more than the ADPCM one below, FF FF, which belong to
         // this format alone.
         EXPECT_EQ(head.stream.format, SoundCodec::Mp3);
     })},
    {"ADPCM stream", 18, "0F 1F 2D 07"},
    {"button", 7, "ID 05 ID 01 00 00 00 07 00", fields<SwfTagDefineButton>([](auto& button) {
         ASSERT_EQ(button.records.size(), 1U);
         const SwfButtonRecord& record = *button.records[0];
         // The state byte 05 has bits 01 for up and 04 for down; 02 is over and 08 the hit test.
         EXPECT_TRUE(record.stateUp && record.stateDown);
         EXPECT_FALSE(record.stateOver || record.stateHitTest);
     })},
    {"button events", 34, "ID 01 0A 00 01 ID 01 00 00 00 00 06 00 04 00 07 00 00 00 08 00 00",
     fields<SwfTagDefineButton2>([](auto& button) {
         // The offset 0A counts from its own field: 2 bytes for the field, 7 for the record and 1
         // for the zero that ends the records. It leads right behind them, the first event's
         // length of 6 covers its own bytes, and the last has length 0, so the events are kept as
         // parsed records.
         EXPECT_FALSE(button.handlersAsRead);
         ASSERT_EQ(button.buttonActions.size(), 2U);
         EXPECT_EQ(std::tuple(button.buttonActions[0].conditions, button.buttonActions[1].conditions),
                   std::tuple(4, 8));
     })},
    {"padded button event", 34, "ID 00 0A 00 01 ID 01 00 00 00 00 08 00 04 00 07 00 00 00 00 00 08 00 06 00"},
    // A player follows the offset to the events, wherever it leads, and each event's length.
    {"button events behind a gap", 34, "ID 00 0E 00 0F ID 01 00 00 00 00 01 02 03 04 00 00 08 00 07 00"},
    {"button events that no offset leads to", 34, "ID 00 00 00 0F ID 01 00 00 00 00 00 00 08 00 07 00"},
    {"button offset past the tag", 34, "ID 00 20 00 0F ID 01 00 00 00 00 00 00 08 00 07 00"},
    {"button offset into its records", 34, "ID 00 03 00 0F ID 01 00 00 00 00 00 00 08 00 07 00"},
    {"button offset to no events", 34, "ID 00 0A 00 0F ID 01 00 00 00 00"},
    {"last button event with a length", 34, "ID 00 0A 00 0F ID 01 00 00 00 00 06 00 08 00 07 00",
     fields<SwfTagDefineButton2>([](auto& button) {
         // The last event states its length, 6, where 0 would mark it as the last. Writing it from
         // parsed records would lose that, so the events stay as bytes, with the offset and the
         // end of the records beside them.
         ASSERT_TRUE(button.handlersAsRead);
         EXPECT_EQ(std::tuple(button.handlersAsRead->offset, button.handlersAsRead->recordsEnd), std::tuple(10, 10));
         EXPECT_EQ(button.handlersAsRead->bytes.size(), 6U);
         EXPECT_TRUE(button.buttonActions.empty());
     })},
    {"button event shorter than its header", 34, "ID 00 03 00 00 02 00 04 00"},
    {"button event longer than its tag", 34, "ID 00 0A 00 0F ID 01 00 00 00 00 20 00 08 00 07 00"},
    {"button event without its conditions", 34, "ID 00 0A 00 0F ID 01 00 00 00 00 06 00 08 00 07 00 00"},
    {"button filters", 34,
     "ID 00 00 00 31 ID 01 00 00 00 03 01 " + repeated("01", 9) + " 04 01 " + repeated("01", 24) + " 05 01 02 " +
         repeated("01", 21) + " 03 22 ID 02 00 00 00 05 00",
     fields<SwfTagDefineButton2>([](auto& button) {
         ASSERT_EQ(button.records.size(), 2U);
         const SwfButtonRecord &first = *button.records[0], &second = *button.records[1];
         // The first state byte, 31, has 10 for filters and 20 for a blend mode besides the state
         // itself. The second, 22, has a blend mode without filters, which shows that the two are
         // told apart.
         EXPECT_TRUE(first.stateUp && first.filterList);
         EXPECT_FALSE(first.stateOver || first.stateDown || first.stateHitTest);
         EXPECT_EQ(first.blendMode, 3);
         EXPECT_TRUE(second.stateOver && !second.filterList);
         EXPECT_FALSE(second.stateUp || second.stateDown || second.stateHitTest);
         EXPECT_EQ(second.blendMode, 5);
         EXPECT_EQ(std::tuple(first.depth, second.depth), std::tuple(1, 2));
     }),
     8},
    {"button colours", 23, "ID 88 20 88 40"},
    {"video", 60, "ID 01 00 02 00 03 00 05 02", video(2, true)},
    {"video, strongly deblocked", 60, "ID 01 00 02 00 03 00 0A 04", video(5, false)},
    {"screen video 2", 60, "ID 01 00 02 00 03 00 06 06", video(3, false)},
    {"video frame", 61, "ID 01 00 AA"},
    {"protection", 24, "00 00 61 00"},
    {"debugger", 58, "61 00"},
    {"debugger 2", 64, "00 00 61 00"},
    {"script limits", 65, "01 00 02 00", fields<SwfTagScriptLimits>([](auto& limits) {
         EXPECT_EQ(std::tuple(limits.maxRecursionDepth, limits.scriptTimeoutSeconds), std::tuple(1, 2));
     })},
    {"tab index", 66, "01 00 02 00", fields<SwfTagSetTabIndex>([](auto& index) {
         EXPECT_EQ(std::tuple(index.depth, index.tabIndex), std::tuple(1, 2));
     })},
    {"unknown, bodiless", 16, ""},
    {"unknown, longest short body", 3, repeated("01", 62)},
    {"unknown, shortest long body", 3, repeated("01", 63)},
    {"font of SWF 8", 75, "ID 01 02"},
    {"placement of SWF 8", 70, "AA 0A 01 00 61 00 ID 69 00 20 04 00 80 62 00 03 00 00",
     fields<SwfTagPlaceObject3>([](auto& place) {
         EXPECT_TRUE(place.characterId && place.hasClipActions);
         // Flags AA set every other bit, so each flag that is set has clear neighbours, and a
         // shift by one bit would turn all of them round.
         EXPECT_FALSE(place.move || place.matrix || place.ratio || place.clipDepth);
         ASSERT_TRUE(place.colorTransform);
         EXPECT_TRUE(place.colorTransform->hasMult && !place.colorTransform->hasAdd);
         // The multipliers are in 256ths, so 256 leaves a channel as it is. 69 gives mult without
         // add and a width of 10 bits, the least that holds 256 as a signed number.
         EXPECT_EQ(place.colorTransform->mult, (SwfColorTransform::Terms{256, 128, 64, 32}));
         EXPECT_EQ(place.className, "a");
         EXPECT_EQ(place.name, "b");
     })},
    {"imports of SWF 8", 71, "75 00 01 00 02 00 ID 61 00 ID 62 00"},
    {"shape of SWF 8", 83,
     "ID 10 00 10 00 00 03 13 00 41 00 " + rgba +
         " 00 01 41 FF FF 00 40 ID 00 01 14 00 28 00 00 03 "
         "41 ID 00 21 40 01 42 ID 00 00 11 00"},
    {"morph of SWF 8", 84,
     "ID " + repeated(rect, 4) + " 00 00 00 00 00 01 40 ID 00 00 02 01 00 02 00 00 00 " + repeated(rgba, 2) +
         " 01 00 02 00 08 00 41 ID 00 00 12 00 00 00"},
};

std::string withIds(const Sample& sample, const char* id) {
    std::string body = sample.body;
    // Ends because `id` is made of hexadecimal digits and never brings in another "ID". The header
    // is added last, when the body's true length can be counted.
    for (std::size_t at; (at = body.find("ID")) != body.npos;)
        body.replace(at, 2, id);
    return tag(sample.code, body);
}

TEST(Reading, EveryTagIsWrittenBackWithItsIdsRenumbered) {
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        SwfVector<CharacterId*> ids;
        // While this is installed, reading a tag notes the address of each character id in `ids`.
        // The addresses point into `tags`, so they are good only as long as it lives.
        const ScopedValue installed(currentIdRefs, &ids);
        const SwfTags tags = parsed(withIds(sample, "05 00"), sample.version);
        for (CharacterId* id : ids)
            *id += 0x101;
        EXPECT_EQ(written(tags, sample.version), withIds(sample, "06 01") + " 00 00");
    }
}

TEST(Reading, EveryTagHasTheFieldsOfItsBytes) {
    for (const Sample& sample : samples) {
        if (!sample.check)
            continue;
        SCOPED_TRACE(sample.name);
        // The ids stay 5 here, as nothing is renumbered; `parsed` puts an End tag behind, so the
        // sample is the first tag.
        const SwfTags tags = parsed(withIds(sample, "05 00"), sample.version);
        sample.check(*tags.front());
    }
}

TEST(Reading, DataThatEndsInsideATagIsMalformed) {
    for (const Sample& sample : samples) {
        const Bytes whole = fromHex(withIds(sample, "05 00"));
        // Starts at 2, where the header is whole but the body, or the long form's length, is cut
        // off. A tag without a body is only 2 bytes long and so is not tried at all.
        for (std::size_t length = 2; length < whole.size(); ++length) {
            SwfInputStream in(ByteView(whole).first(length));
            EXPECT_EQ(failureCodeOf([&] { SwfTags().read(in); }), SwfException::Code::Malformed)
                << sample.name << length;
        }
    }
}

TEST(Reading, WhatProducersLeaveOutIsMadeUp) {
    // Each pair is what is read and what is written. Missing parts are filled in, such as the two
    // latency bytes of the MP3 stream; a sprite that states 9 frames gets the 1 that it has; and a
    // shape of code 2 with new styles becomes code 22. A JPEG of one byte gets a long header,
    // while a ShowFrame that came with one keeps it.
    const std::pair<std::string, std::string> cases[] = {
        {tag(48, "01 00 04 00 01 41 00 00"), tag(48, "01 00 04 00 01 41 00 00 02 00")},
        {tag(45, "0F 2F 00 00"), tag(45, "0F 2F 00 00 00 00")},
        {tag(39, "01 00 09 00 40 00"), tag(39, "01 00 01 00 40 00")},
        {tag(26, "80 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00"),
         tag(26, "80 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00")},
        {tag(2, "01 00 10 00 00 00 11 40 00 00 11 00"), tag(22, "01 00 10 00 00 00 11 40 00 00 11 00")},
        {tag(19, "AA"), "FF 04 01 00 00 00 AA"},
        {"7F 00 00 00 00 00", "7F 00 00 00 00 00"},
    };
    for (const auto& [read, expected] : cases)
        EXPECT_EQ(written(parsed(read + " 40 00")), expected + " 40 00 00 00");
}

/// Where the button records are written shorter than they were read, an offset behind them leads to the same bytes.
TEST(Reading, ButtonEventsStayBehindRecordsWrittenShorter) {
    // The records end 12 bytes from the offset field as read, and 10 as written.
    const std::string wideRecord = "0F 01 00 01 00 10 00 00 00 00", narrowRecord = "0F 01 00 01 00 00 00 00";
    // Behind a gap, the offset 0E passes over 01 02, and the rest is a last event of length 0. The
    // records shrink because their matrix spells out a zero move in three bytes, where one is
    // enough.
    const std::string unreadable = "01 02 00 00 08 00 07 00", lastWithLength = "06 00 08 00 07 00";
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"0E 00", unreadable, "0C 00"},                      // a gap before the events
        {"20 00", unreadable, "1E 00"},                      // past the tag
        {"03 00", unreadable, "03 00"},                      // into the records, which are what changed
        {"0C 00", lastWithLength, "0A 00"},                  // right behind them, kept as bytes
        {"0C 00", "04 00 04 00 00 00 08 00 07 00", "0A 00"}, // right behind them, read as records
        {"00 00", unreadable, "00 00"},                      // to no events, with bytes behind the records
        {"00 00", "", "00 00"},                              // to no events, and none there
    };
    // An offset that leads to the end of the records or beyond drops by the 2 bytes saved, so 0E
    // becomes 0C. One that leads into the records, or is 0, stays as it is.
    for (const auto& [offset, events, shifted] : cases) {
        const std::string behind = events.empty() ? "" : ' ' + events;
        EXPECT_EQ(written(parsed(tag(34, "02 00 00 " + offset + ' ' + wideRecord + behind))),
                  tag(34, "02 00 00 " + shifted + ' ' + narrowRecord + behind) + " 00 00")
            << offset << " before " << events;
    }
}

std::string nestedSprites(int depth) {
    std::string tags;
    // Builds from the inside out: each turn wraps what is there in a sprite with an End tag of its
    // own, and so lengthens every header around it.
    while (depth-- > 0)
        tags = tag(39, "01 00 00 00 " + tags + " 00 00");
    return tags;
}

/// A font whose glyphs all lead to the same long outline.
std::string sharedGlyphs() {
    // The table has 256 offsets of 2 bytes, and each says 512, the table's own size, so they all
    // lead to the outline right behind it. Following each would mean reading some 1500 bytes 256
    // times, about 384,000, from a tag of 2016.
    return tag(10, "01 00 " + repeated("00 02", 256) + " 10 " + repeated("C2 7C 27", 500) + " 00");
}

TEST(Reading, BadRecordsAreMalformed) {
    const std::string cases[] = {
        tag(21, "01"),
        tag(35, "01 00 03 00 00 00 FF D8"),
        tag(36, "01 00 04 01 00 01 00"),
        tag(14, "01 00 7F 00 00 00 00"),
        tag(13, "01 00 03 41"),
        tag(60, "01 00 01 00 01 00 01 00 0C 02"),
        tag(60, "01 00 01 00 01 00 01 00 00 08"),
        tag(2, "01 00 10 00 01 14"),
        tag(46, "01 00 00 00 00 00 00 00 00 00 11 00 11 40 01 40 01 00 00 00 11 00"),
        tag(34, "01 00 00 0A 00 0F 01 00"),
        tag(10, "01 00 04 00 FF 7F 10 00"),
        tag(70, "02 00 01 00"),
        tag(43, "61 62"),
        "3F 03 FF FF FF FF",
        nestedSprites(maxNesting + 1),
        sharedGlyphs(),
    };
    // The tags put behind each case keep the input from ending with it, so a record that reads on
    // past its own tag finds bytes there and must be stopped by the tag's length.
    for (const std::string& bad : cases)
        EXPECT_EQ(failureCodeOf([&] { parsed(bad + " 40 00 40 00"); }), SwfException::Code::Malformed)
            << bad.substr(0, 40);
    // The deepest nesting allowed still reads, which places the limit exactly: one level more is
    // among the cases above.
    EXPECT_NO_THROW(parsed(nestedSprites(maxNesting)));
}

} // namespace
} // namespace lumetra::SwfLib
