/*
 * Turns fill and line styles into their binary form and back. `SwfStyleArrays` drives both
 * directions: it handles a count and the fills, then a count and the lines. On reading, the type
 * byte of a fill selects the record class, whose constructor consumes the rest; on writing, the
 * array puts out the type byte and the virtual `write` adds what follows. Each reader and its
 * writer must keep the same field order, since nothing in the data marks where a field starts. The
 * streams carry shared state: `extendedCounts` must be set before a count is handled, and writing
 * leaves the index widths behind for the shape records.
 */
#include "swf/styles.h"

#include "swf/bit_fields.h"

namespace lumetra::SwfLib {
namespace {

constexpr int extendedCountMark = 0xFF;

// Counts up to 254 take one byte. With `extendedCounts`, 255 and above take the mark and then 16
// bits, so 300 becomes 0xFF followed by 300. The mark itself can't serve as a count here, which is
// why 255 already needs the long form.
void writeStyleCount(SwfOutputStream& out, std::ptrdiff_t count) {
    if (count < extendedCountMark)
        return out.writeU8(count);
    if (!out.extendedCounts)
        throwTooLarge("The number of styles in a shape");
    out.writeU8(extendedCountMark);
    out.writeU16(count, "The number of styles in a shape");
}

// Mode and count share one byte, the mode in the upper half: mode 1 with 3 entries gives 0x13.
// Four bits leave room for at most 15 entries.
void writeGradientHeader(SwfOutputStream& out, int modes, std::ptrdiff_t count) {
    out.writeBits(4, modes, "A gradient's mode");
    out.writeBits(4, count, "The number of gradient entries");
}

// The braces matter: they guarantee evaluation from left to right, so the ratio byte is read
// before the colour.
SwfGradientRecord readStop(SwfInputStream& in) {
    return {in.readU8(), SwfColor::read(in)};
}

void writeStop(SwfOutputStream& out, const SwfGradientRecord& stop) {
    out.writeU8(stop.ratio);
    stop.color.write(out);
}

// The placeholder id is stored like any other, so that it can be written back, but it is not
// registered as a reference because no character stands behind it.
void readBitmapId(SwfInputStream& in, CharacterId& field) {
    field = in.readU16();
    if (field != noBitmapId)
        registerIdRef(field);
}

// The plain and morph variants differ only in the three classes they create. A solid fill gets no
// type argument, since its class implies it. An unknown type has to stop the reading: without its
// layout, the start of the next style can't be found.
template <class Solid, class Gradient, class Bitmap> void readFillStyleAs(SwfInputStream& in, auto& styles) {
    const auto type = static_cast<FillType>(in.readU8());
    if (type == FillType::Solid)
        styles.template add<Solid>(in);
    else if (isGradient(type))
        styles.template add<Gradient>(type, in);
    else if (isBitmap(type))
        styles.template add<Bitmap>(type, in);
    else
        throwMalformed("a fill style has an unknown type");
}

void readFillStyle(SwfInputStream& in, SwfFillStyles& styles) {
    readFillStyleAs<SwfSolidFillStyle, SwfGradientFillStyle, SwfBitmapFillStyle>(in, styles);
}

void readFillStyle(SwfInputStream& in, SwfMorphFillStyles& styles) {
    readFillStyleAs<SwfMorphSolidFillStyle, SwfMorphGradientFillStyle, SwfMorphBitmapFillStyle>(in, styles);
}

} // namespace

// The delegated constructor consumes the matrix, which comes first in the data. The two four-bit
// reads then fill exactly one byte, and the stops follow.
SwfGradientFillStyle::SwfGradientFillStyle(FillType type, SwfInputStream& in)
    : SwfGradientFillStyle(type, SwfMatrix::read(in)) {
    modes = in.readBits(4);
    for (int count = in.readBits(4); count > 0; --count)
        gradient.push_back(readStop(in));
    // Other gradient types have no such field in the data, so `focalPoint` keeps its zero and
    // `write` leaves it out under the same condition.
    if (type == FillType::FocalGradient)
        focalPoint = in.readU16();
}

void SwfGradientFillStyle::write(SwfOutputStream& out) const {
    matrix.write(out);
    writeGradientHeader(out, modes, std::ssize(gradient));
    for (const SwfGradientRecord& stop : gradient)
        writeStop(out, stop);
    if (type == FillType::FocalGradient)
        out.writeU16(focalPoint);
}

// The id precedes the matrix in the data, so both are read in the body, in that order.
SwfBitmapFillStyle::SwfBitmapFillStyle(FillType type, SwfInputStream& in) : SwfFillStyle(type) {
    readBitmapId(in, bitmapId);
    matrix = SwfMatrix::read(in);
}

void SwfBitmapFillStyle::write(SwfOutputStream& out) const {
    out.writeU16(bitmapId);
    matrix.write(out);
}

void SwfMorphSolidFillStyle::write(SwfOutputStream& out) const {
    startColor.write(out);
    endColor.write(out);
}

// Delegates with braces, not parentheses, because only braces fix the order of the two matrix
// reads. With parentheses the start and end matrices could be swapped.
SwfMorphGradientFillStyle::SwfMorphGradientFillStyle(FillType type, SwfInputStream& in)
    : SwfMorphGradientFillStyle{type, SwfMatrix::read(in), SwfMatrix::read(in)} {
    modes = in.readBits(4);
    // One count covers pairs of stops, and the braces again ensure that the start stop is read
    // before the end stop.
    for (int count = in.readBits(4); count > 0; --count)
        gradient.push_back({readStop(in), readStop(in)});
    if (type == FillType::FocalGradient)
        focalPoints = in.readU32();
}

void SwfMorphGradientFillStyle::write(SwfOutputStream& out) const {
    startMatrix.write(out);
    endMatrix.write(out);
    writeGradientHeader(out, modes, std::ssize(gradient));
    for (const SwfMorphGradientRecord& stop : gradient) {
        writeStop(out, stop.start);
        writeStop(out, stop.end);
    }
    if (type == FillType::FocalGradient)
        out.writeU32(focalPoints);
}

SwfMorphBitmapFillStyle::SwfMorphBitmapFillStyle(FillType type, SwfInputStream& in) : SwfMorphFillStyle(type) {
    readBitmapId(in, bitmapId);
    startMatrix = SwfMatrix::read(in);
    endMatrix = SwfMatrix::read(in);
}

void SwfMorphBitmapFillStyle::write(SwfOutputStream& out) const {
    out.writeU16(bitmapId);
    startMatrix.write(out);
    endMatrix.write(out);
}

void SwfLineStyle::write(SwfOutputStream& out) const {
    out.writeU16(width, "A line width");
    color.write(out);
}

// Both widths come before both colours, and the braces keep the four reads in that order.
SwfMorphLineStyle SwfMorphLineStyle::read(SwfInputStream& in) {
    return {in.readU16(), in.readU16(), SwfColor::read(in), SwfColor::read(in)};
}

void SwfMorphLineStyle::write(SwfOutputStream& out) const {
    out.writeU16(startWidth, "A line width");
    out.writeU16(endWidth, "A line width");
    startColor.write(out);
    endColor.write(out);
}

// Without `extendedCounts`, a byte of 0xFF is simply a count of 255. The count is reported to the
// stream before the caller starts creating styles.
int readStyleCount(SwfInputStream& in) {
    int count = in.readU8();
    if (count == extendedCountMark && in.extendedCounts)
        count = in.readU16();
    in.countRecords(count);
    return count;
}

// Appends to what the arrays already hold. The line count can only be found by reading every fill
// first, as fills vary in length.
template <class FillStyles, class LineStyles> void SwfStyleArrays<FillStyles, LineStyles>::read(SwfInputStream& in) {
    for (int count = readStyleCount(in); count > 0; --count)
        readFillStyle(in, fillStyles);
    for (int count = readStyleCount(in); count > 0; --count)
        lineStyles.push_back(LineStyles::value_type::read(in));
}

template <class FillStyles, class LineStyles>
void SwfStyleArrays<FillStyles, LineStyles>::write(SwfOutputStream& out) const {
    writeStyleCount(out, std::ssize(fillStyles));
    for (const auto& style : fillStyles) {
        out.writeU8(static_cast<int>(style->type));
        style->write(out);
    }
    writeStyleCount(out, std::ssize(lineStyles));
    for (const auto& style : lineStyles)
        style.write(out);

    // Shape records count styles from 1, so the largest index equals the size, not the size less
    // one. The widths must be set before any record that selects a style is written.
    out.fillBits = indexBits(fillStyles.size());
    out.lineBits = indexBits(lineStyles.size());
}

// The member bodies are visible only in this source file, so other sources can link only against
// the combinations instantiated here. A further pair of arrays needs its own line.
template struct SwfStyleArrays<SwfFillStyles, SwfLineStyles>;
template struct SwfStyleArrays<SwfMorphFillStyles, SwfMorphLineStyles>;

} // namespace lumetra::SwfLib
