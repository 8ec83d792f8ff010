/*
 * Reads and writes fonts as glyph shapes, character codes and layout metrics. Glyphs are reached
 * through a table of offsets that count from the start of that table, and writing reserves the
 * table first and fills it in as the glyphs go out. The width of codes is not kept in the records
 * but chosen anew for each write. DefineFont2 keeps two flags for its layout and offset width,
 * which update derives from the contents and writeBody relies on.
 */
#include "swf/font_tags.h"

#include "swf/bit_fields.h"

#include <tuple>

namespace lumetra::SwfLib {
namespace {

constexpr int firstVersionWithWideCodes = 6;
constexpr int firstVersionWithKerning = 7;
constexpr const char* fontName = "A font name";

// 0xFF still fits one byte and 0x100 does not; an empty list needs no wide codes.
bool needsWideCodes(const SwfCodes& codes) {
    return std::ranges::any_of(codes, [](std::uint16_t code) { return code > 0xFF; });
}

std::uint16_t readCode(SwfInputStream& in, bool wide) {
    return wide ? in.readU16() : in.readU8();
}

void writeCode(SwfOutputStream& out, bool wide, std::uint16_t code) {
    out.writeUnsigned(wide ? 2 : 1, code, "A character code");
}

SwfCodes readCodes(SwfInputStream& in, bool wide, std::size_t count) {
    SwfCodes codes;
    while (codes.size() < count)
        codes.push_back(readCode(in, wide));
    return codes;
}

SwfCodes readRemainingCodes(SwfInputStream& in, bool wide) {
    // Without this check, a position past the end of the tag would make the unsigned difference
    // below wrap around to a huge count.
    in.checkInsideTag();
    // The tag states no count, so the bytes left decide it: 8 bytes hold 4 wide codes or 8 narrow
    // ones. An odd last byte of a wide list is left unread.
    return readCodes(in, wide, (in.tagEnd - in.position()) / (wide ? 2 : 1));
}

void writeCodes(SwfOutputStream& out, bool wide, const SwfCodes& codes) {
    for (const std::uint16_t code : codes)
        writeCode(out, wide, code);
}

/// The positions in the stream that a table of `count` offsets leads to.
SwfVector<std::size_t> readOffsets(SwfInputStream& in, bool wide, std::size_t count) {
    // Taken before the first read, since the offsets count from here and not from the end of the
    // table.
    const std::size_t table = in.position();
    SwfVector<std::size_t> positions;
    while (positions.size() < count)
        positions.push_back(table + (wide ? in.readU32() : in.readU16()));
    return positions;
}

SwfShapes readGlyphs(SwfInputStream& in, std::span<const std::size_t> positions) {
    SwfShapes glyphs;
    for (const std::size_t position : positions) {
        // Each glyph is found by its own offset, so gaps or an unusual order in the file do no
        // harm. Going backwards uses up the allowance that seek keeps.
        in.seek(position);
        glyphs.emplace_back().read(in);
        // Some producers select a line style, which a glyph has no bits for and players do not draw.
        for (SwfShapeRecord& record : glyphs.back()) {
            if (auto* change = std::get_if<SwfStyleChange>(&record); change && change->lineStyle)
                change->lineStyle = 0;
        }
    }
    return glyphs;
}

/// The offset table and the glyphs behind it. With `endOffset` the table also says where the glyphs end.
void writeGlyphs(SwfOutputStream& out, const SwfShapes& glyphs, bool wideOffsets, bool endOffset) {
    // With two glyphs, narrow offsets and an end offset, the table takes 6 bytes, so the first
    // offset is 6. If the first glyph takes 10 bytes, the second offset is 16.
    const std::size_t table = out.position();
    SwfVector<SwfOutputStream::Slot> offsets(glyphs.size() + (endOffset ? 1 : 0));
    for (auto& offset : offsets)
        offset = out.reserve(wideOffsets ? 4 : 2);

    // The glyphs are written with these stream settings, so they must be in place before the loop.
    // No bits are left for a line style, which is why readGlyphs resets it to 0.
    out.fillBits = 1;
    out.lineBits = 0;
    out.newStylesAllowed = false;
    // The extra round for an end offset writes no glyph and only records where the last one
    // stopped.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        out.fill(offsets[i], out.position() - table, "The glyph data of a font");
        if (i < glyphs.size())
            glyphs[i].write(out);
    }
}

} // namespace

SwfTagDefineFont::SwfTagDefineFont(SwfInputStream& in) : SwfDefinitionTag(TagCode::DefineFont, in) {
    if (!in.hasMoreInTag())
        return;
    // The first glyph follows the table, so its offset gives their number.
    const std::size_t table = in.position();
    // The table has two bytes per glyph, so a first offset of 6 means 3 glyphs. The stream then
    // goes back, because this value is also the first entry of the table.
    const std::size_t count = in.readU16() / 2;
    in.seek(table);
    glyphs = readGlyphs(in, readOffsets(in, false, count));
}

void SwfTagDefineFont::writeBody(SwfOutputStream& out) const {
    out.writeU16(characterId);
    writeGlyphs(out, glyphs, false, false);
}

SwfTagDefineFontInfo::SwfTagDefineFontInfo(SwfInputStream& in) : SwfTag(TagCode::DefineFontInfo) {
    in.readCharacterId(fontId);
    name = in.readFixedString();
    bool wideCodes;
    unpackFlags(in.readU8(), wideCodes, bold, italic, ansi, shiftJIS, smallText);
    codes = readRemainingCodes(in, wideCodes);
}

void SwfTagDefineFontInfo::writeBody(SwfOutputStream& out) const {
    // The flag comes from the codes and not from the file, so a list that was read as wide is
    // written narrow if its codes all fit one byte.
    const bool wideCodes = needsWideCodes(codes);
    out.writeU16(fontId);
    out.writeFixedString(name, fontName);
    out.writeU8(packFlags(wideCodes, bold, italic, ansi, shiftJIS, smallText));
    writeCodes(out, wideCodes, codes);
}

SwfTagDefineFontInfo2::SwfTagDefineFontInfo2(SwfInputStream& in) : SwfTag(TagCode::DefineFontInfo2) {
    in.readCharacterId(fontId);
    name = in.readFixedString();
    // The flag for wide codes is ignored, because this tag's codes are read and written with two
    // bytes regardless. The other two ignored flags are written as false.
    unpackFlags(in.readU8(), std::ignore, bold, italic, std::ignore, std::ignore, smallText);
    language = in.readU8();
    codes = readRemainingCodes(in, true);
}

void SwfTagDefineFontInfo2::writeBody(SwfOutputStream& out) const {
    constexpr bool wideCodes = true;
    out.writeU16(fontId);
    out.writeFixedString(name, fontName);
    out.writeU8(packFlags(wideCodes, bold, italic, false, false, smallText));
    out.writeU8(language);
    writeCodes(out, wideCodes, codes);
}

SwfTagDefineFont2::SwfTagDefineFont2(SwfInputStream& in) : SwfDefinitionTag(TagCode::DefineFont2, in) {
    bool wideCodes;
    unpackFlags(in.readU8(), bold, italic, wideCodes, wideOffsets_, ansi, smallText, shiftJIS, hasLayout_);
    language = in.readU8();
    name = in.readFixedString();
    const std::size_t count = in.readU16();
    if (count == 0 && !in.hasMoreInTag()) // A device font often has no offset table at all.
        return;

    // The entry after the last glyph's offset leads to the character codes. With no glyphs it is
    // read only to get past it.
    const auto positions = readOffsets(in, wideOffsets_, count + 1);
    if (count > 0) {
        glyphs = readGlyphs(in, std::span(positions).first(count));
        // Reading the shapes need not end exactly at the codes, so the end offset decides where
        // they start.
        in.seek(positions.back());
        codes = readCodes(in, wideCodes, count);
    }
    if (hasLayout_)
        readLayout(in, wideCodes);
}

void SwfTagDefineFont2::readLayout(SwfInputStream& in, bool wideCodes) {
    for (int* metric : {&ascent, &descent, &leading})
        *metric = in.readS16();
    // The tag has no count for these two tables; they take the number of glyphs, which must have
    // been read before.
    while (advances.size() < glyphs.size())
        advances.push_back(in.readS16());
    while (bounds.size() < glyphs.size())
        bounds.push_back(SwfRect::read(in));
    if (in.version < firstVersionWithKerning || !in.hasMoreInTag())
        return;
    // Initializers in braces are evaluated from left to right, which keeps the two codes and the
    // adjustment in file order. Arguments in parentheses would not guarantee that.
    for (int count = in.readU16(); count > 0; --count)
        kerning.push_back({readCode(in, wideCodes), readCode(in, wideCodes), in.readS16()});
}

// Sets the two flags that writeBody uses as they stand, so it has to run after a change to the
// glyphs or the layout and before writing.
void SwfTagDefineFont2::update() {
    SwfOutputStream measure;
    writeGlyphs(measure, glyphs, true, true);
    // The glyphs are measured with 4-byte offsets, and narrow ones save 2 bytes for each glyph and
    // for the end offset. With 99 glyphs and 65700 bytes measured, 65500 remain and narrow offsets
    // suffice; 65800 would leave 65600, above 0xFFFF, and need wide ones.
    const std::size_t withNarrowOffsets = measure.position() - 2 * (glyphs.size() + 1);
    wideOffsets_ = withNarrowOffsets > 0xFFFF;
    hasLayout_ =
        ascent != 0 || descent != 0 || leading != 0 || !advances.empty() || !bounds.empty() || !kerning.empty();
}

void SwfTagDefineFont2::writeBody(SwfOutputStream& out) const {
    const std::size_t count = glyphs.size();
    // The reader takes all these lengths from the one glyph count, so a table of another length
    // would shift everything behind it.
    if (codes.size() != count || (hasLayout_ && (advances.size() != count || bounds.size() != count)))
        throwTooLarge("The length of a font's tables");

    const bool wideCodes = out.version >= firstVersionWithWideCodes || needsWideCodes(codes);
    out.writeU16(characterId);
    out.writeU8(packFlags(bold, italic, wideCodes, wideOffsets_, ansi, smallText, shiftJIS, hasLayout_));
    out.writeU8(language);
    out.writeFixedString(name, fontName);
    out.writeU16(count, "The number of glyphs in a font");
    writeGlyphs(out, glyphs, wideOffsets_, true);
    writeCodes(out, wideCodes, codes);
    if (hasLayout_)
        writeLayout(out, wideCodes);
}

void SwfTagDefineFont2::writeLayout(SwfOutputStream& out, bool wideCodes) const {
    for (const int metric : {ascent, descent, leading})
        out.writeS16(metric, "A font's height");
    for (const int advance : advances)
        out.writeS16(advance, "A glyph's advance");
    for (const SwfRect& box : bounds)
        box.write(out);

    // The reader ignores kerning below version 7, so the pairs are dropped and a count of zero
    // stands in their place.
    if (out.version < firstVersionWithKerning)
        return out.writeU16(0);
    out.writeU16(std::ssize(kerning), "The number of kerning pairs");
    for (const SwfKerningRecord& pair : kerning) {
        // The width was chosen without looking at the pairs, but they are written only from
        // version 7 on, where codes are wide anyway.
        writeCode(out, wideCodes, pair.code1);
        writeCode(out, wideCodes, pair.code2);
        out.writeS16(pair.adjustment);
    }
}

} // namespace lumetra::SwfLib
