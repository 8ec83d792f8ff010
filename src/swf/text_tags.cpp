/*
 * Reads and writes static texts and editable text fields. A static text is a list of records whose
 * glyphs are packed into bit fields; the two widths of these fields stand once in the tag, ahead
 * of the records, and travel through the stream's `glyphBits` and `advanceBits`. An edit text is a
 * set of flags followed by the values they announce. In both, the flags are derived from or stored
 * beside the values, and the writer must repeat the order of the reader.
 */
#include "swf/text_tags.h"

#include "swf/bit_fields.h"

#include <cstdlib>

namespace lumetra::SwfLib {
namespace {

/// Keeps a record's first byte apart from the zero that ends the list.
constexpr unsigned textRecordMark = 0x80;

// Goes through all records before any is written, because one pair of widths serves the whole tag.
void setGlyphWidths(SwfOutputStream& out, const SwfTextRecords& records) {
    std::uint32_t largestIndex = 0;
    std::int64_t largestAdvance = 0;
    for (const auto& record : records) {
        for (const SwfGlyphEntry& glyph : record->glyphs) {
            largestIndex = std::max(largestIndex, glyph.index);
            // Widened to 64 bits first, since the magnitude of the smallest 32-bit integer doesn't
            // fit in 32 bits.
            largestAdvance = std::max(largestAdvance, std::abs(std::int64_t{glyph.advance}));
        }
    }
    out.glyphBits = indexBits(largestIndex);
    // The extra bit holds the sign: an advance of 300 needs nine bits for its magnitude and a
    // tenth for the sign. The cap matters only for the most negative advance, which still fits in
    // 32 bits.
    out.advanceBits = std::min(indexBits(largestAdvance) + 1, 32);
}

} // namespace

void SwfTextRecord::read(SwfInputStream& in) {
    bool hasXOffset, hasYOffset, hasColor, hasFont;
    unpackFlags(in.readU8(), hasXOffset, hasYOffset, hasColor, hasFont);
    // `emplace` makes the optional hold an id, which is then read straight into place.
    if (hasFont)
        in.readCharacterId(fontId.emplace());
    if (hasColor)
        color = SwfColor::read(in);
    if (hasXOffset)
        xOffset = in.readS16();
    if (hasYOffset)
        yOffset = in.readS16();
    // The height depends on the font flag but comes after the colour and the offsets, so it can't
    // be read together with the id.
    if (hasFont)
        textHeight = in.readU16();
    // The widths must already be in the stream, put there by the tag's constructor.
    for (int count = in.readU8(); count > 0; --count)
        glyphs.push_back({in.readBits(in.glyphBits), in.readSignedBits(in.advanceBits)});
    // Glyphs can end in the middle of a byte, while the next record starts on a whole one.
    in.alignBits();
    in.countRecords(1 + glyphs.size());
}

void SwfTextRecord::write(SwfOutputStream& out) const {
    // Whether each optional is set becomes its flag, so an offset of zero that is set is still
    // written. With none set, the byte is 0x80 and can't be taken for the end of the list.
    out.writeU8(textRecordMark | packFlags(xOffset, yOffset, color, fontId));
    if (fontId)
        out.writeU16(*fontId);
    if (color)
        color->write(out);
    if (xOffset)
        out.writeS16(*xOffset, "A text offset");
    if (yOffset)
        out.writeS16(*yOffset, "A text offset");
    if (fontId)
        out.writeU16(textHeight, "A font size");
    // One byte holds the count, hence the limit of 255 in `maxGlyphs`; longer runs have to be
    // split over several records.
    out.writeU8(std::ssize(glyphs), "The number of glyphs in a text record");
    for (const SwfGlyphEntry& glyph : glyphs) {
        out.writeBits(out.glyphBits, glyph.index, "A glyph index");
        out.writeSignedBits(out.advanceBits, glyph.advance);
    }
    out.flushBits();
}

SwfTextTag::SwfTextTag(TagCode code, SwfInputStream& in)
    : SwfDefinitionTag(code, in), bounds(SwfRect::read(in)), matrix(SwfMatrix::read(in)) {
    // Must be set before the records are read, as it decides whether their colours have an alpha
    // term.
    in.alpha = code == TagCode::DefineText2;
    in.glyphBits = in.readU8();
    in.advanceBits = in.readU8();
    // Only peeks, because a byte other than zero is the flag byte that the record itself has to
    // read.
    while (in.peekU8() != 0)
        records.add().read(in);
}

void SwfTextTag::writeBody(SwfOutputStream& out) const {
    out.alpha = code == TagCode::DefineText2;
    out.writeU16(characterId);
    bounds.write(out);
    matrix.write(out);
    // Has to run before the width bytes and the records, which both take the widths from the
    // stream.
    setGlyphWidths(out, records);
    out.writeU8(out.glyphBits);
    out.writeU8(out.advanceBits);
    for (const auto& record : records)
        record->write(out);
    out.writeU8(0);
}

SwfTagDefineEditText::SwfTagDefineEditText(SwfInputStream& in)
    : SwfDefinitionTag(TagCode::DefineEditText, in), bounds(SwfRect::read(in)) {
    in.alpha = true;
    bool hasFontClass;
    // Sixteen flags fill one 16-bit value. `writeBody` packs them in the same order, so a change
    // here needs the same change there.
    unpackFlags(in.readU16(), hasFont, hasMaxLength, hasTextColor, readOnly, password, multiline, wordWrap, hasText,
                useOutlines, html, wasStatic, border, noSelect, hasLayout, autoSize, hasFontClass);
    if (hasFont)
        in.readCharacterId(fontId);
    // This flag has no member of its own; the optional `fontClass` remembers it.
    if (hasFontClass)
        fontClass = in.readString();
    // A font id and a font class share a single height, which is present if either is.
    if (hasFont || fontClass)
        fontHeight = in.readU16();
    if (hasTextColor)
        color = SwfColor::read(in);
    if (hasMaxLength)
        maxLength = in.readU16();
    if (hasLayout) {
        align = static_cast<TextAlign>(in.readU8());
        leftMargin = in.readU16();
        rightMargin = in.readU16();
        indent = in.readS16();
        leading = in.readS16();
    }
    // Has no flag and is present in every such tag, if only as an empty string.
    variableName = in.readString();
    if (hasText)
        initialText = in.readString();
}

void SwfTagDefineEditText::writeBody(SwfOutputStream& out) const {
    out.alpha = true;
    out.writeU16(characterId);
    bounds.write(out);
    out.writeU16(packFlags(hasFont, hasMaxLength, hasTextColor, readOnly, password, multiline, wordWrap, hasText,
                           useOutlines, html, wasStatic, border, noSelect, hasLayout, autoSize, fontClass));
    if (hasFont)
        out.writeU16(fontId);
    if (fontClass)
        out.writeString(*fontClass);
    if (hasFont || fontClass)
        out.writeU16(fontHeight, "A font size");
    if (hasTextColor)
        color.write(out);
    if (hasMaxLength)
        out.writeU16(maxLength, "A text's maximum length");
    // The layout values are written all together or not at all. A negative indent goes out as its
    // 16-bit two's complement, so -20 becomes 0xFFEC.
    if (hasLayout) {
        out.writeU8(static_cast<int>(align));
        out.writeU16(leftMargin, "A margin");
        out.writeU16(rightMargin, "A margin");
        // Players read the indent as signed, which is how a hanging indent is made.
        out.writeUnsigned(2, indent < 0 && indent >= INT16_MIN ? indent & 0xFFFF : indent, "An indent");
        out.writeS16(leading, "A leading");
    }
    out.writeString(variableName);
    // `initialText` is dropped without notice when `hasText` is false, so whoever sets the text
    // must set the flag too.
    if (hasText)
        out.writeString(initialText);
}

} // namespace lumetra::SwfLib
