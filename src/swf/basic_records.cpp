/*
 * Packs the small values into bit fields, where a run of signed fields shares one width that is
 * stored in front of it. Writing works the width out from the values at hand. Whole rectangles,
 * matrices and colour transforms end by aligning or flushing, so that what follows starts on a
 * byte boundary; readPair and writePair don't. The stream's alpha flag must be set beforehand, and
 * alike for reading and writing, since it decides whether alpha is there.
 */
#include "swf/basic_records.h"

#include "platform/numbers.h"
#include "swf/bit_fields.h"

namespace lumetra::SwfLib {
namespace {

constexpr double fixedPointOne = 65536;

// Where the presence bit is clear, a and b keep what the caller put there, which for a new matrix
// is a scale of 1 and a skew of 0.
bool readFixedPair(SwfInputStream& in, double& a, double& b) {
    if (!in.readBit())
        return false;
    const auto [first, second] = readPair(in);
    a = first / fixedPointOne;
    b = second / fixedPointOne;
    return true;
}

void writeFixedPair(SwfOutputStream& out, bool present, double a, double b, const char* what) {
    out.writeBit(present);
    if (!present)
        return;
    // NaN has no fixed-point value, so it is refused before the conversion.
    if (std::isnan(a) || std::isnan(b))
        throwTooLarge(what);
    // Two factors of 1.5 become 98304 each, which takes 17 bits and a sign, so the width is 18.
    writePair(out, truncateToInt(a * fixedPointOne), truncateToInt(b * fixedPointOne), what);
}

using Terms = SwfColorTransform::Terms;

Terms readTerms(SwfInputStream& in, int width) {
    // Braces evaluate their elements from left to right, so the reads follow the order of the
    // stream.
    return {in.readSignedBits(width), in.readSignedBits(width), in.readSignedBits(width),
            in.alpha ? in.readSignedBits(width) : 0};
}

int termBits(const SwfOutputStream& out, const Terms& terms) {
    // An alpha that is not written counts as 0, so it can't widen the other terms.
    return listBits({terms.r, terms.g, terms.b, out.alpha ? terms.a : 0});
}

void writeTerms(SwfOutputStream& out, int width, const Terms& terms) {
    for (const std::int32_t term : {terms.r, terms.g, terms.b})
        out.writeSignedBits(width, term);
    if (out.alpha)
        out.writeSignedBits(width, terms.a);
}

} // namespace

std::pair<std::int32_t, std::int32_t> readPair(SwfInputStream& in) {
    const int width = in.readBits(5);
    return {in.readSignedBits(width), in.readSignedBits(width)};
}

void writePair(SwfOutputStream& out, std::int32_t a, std::int32_t b, const char* what) {
    // Five bits hold a width up to 31, so both values must lie from -2^30 to 2^30 - 1.
    const int width = pairBits(a, b);
    out.writeBits(5, width, what);
    out.writeSignedBits(width, a);
    out.writeSignedBits(width, b);
}

SwfRect SwfRect::read(SwfInputStream& in) {
    SwfRect rect;
    const int width = in.readBits(5);
    for (std::int32_t* value : {&rect.xMin, &rect.xMax, &rect.yMin, &rect.yMax})
        *value = in.readSignedBits(width);
    in.alignBits();
    return rect;
}

void SwfRect::write(SwfOutputStream& out) const {
    // A rectangle of zeros still gets a width of 2, unlike a pair of zeros.
    const int width = listBits({xMin, xMax, yMin, yMax});
    out.writeBits(5, width, "A size or position");
    for (const std::int32_t value : {xMin, xMax, yMin, yMax})
        out.writeSignedBits(width, value);
    out.flushBits();
}

SwfColor SwfColor::read(SwfInputStream& in) {
    return {in.readU8(), in.readU8(), in.readU8(), in.alpha ? in.readU8() : std::uint8_t{0}};
}

void SwfColor::write(SwfOutputStream& out) const {
    const std::uint8_t channels[] = {r, g, b, a};
    out.writeBytes({channels, out.alpha ? 4U : 3U});
}

SwfMatrix SwfMatrix::read(SwfInputStream& in) {
    SwfMatrix matrix;
    matrix.hasScale = readFixedPair(in, matrix.scaleX, matrix.scaleY);
    matrix.hasRotate = readFixedPair(in, matrix.rotateSkew0, matrix.rotateSkew1);
    std::tie(matrix.translateX, matrix.translateY) = readPair(in);
    in.alignBits();
    return matrix;
}

void SwfMatrix::write(SwfOutputStream& out) const {
    writeFixedPair(out, hasScale, scaleX, scaleY, "A scale factor");
    writeFixedPair(out, hasRotate, rotateSkew0, rotateSkew1, "A rotation or skew factor");
    writePair(out, translateX, translateY, "A translation");
    out.flushBits();
}

SwfColorTransform SwfColorTransform::read(SwfInputStream& in) {
    SwfColorTransform transform;
    // The add flag comes first, yet the multiply terms precede the add terms.
    transform.hasAdd = in.readBit();
    transform.hasMult = in.readBit();
    const int width = in.readBits(4);
    if (transform.hasMult)
        transform.mult = readTerms(in, width);
    if (transform.hasAdd)
        transform.add = readTerms(in, width);
    in.alignBits();
    return transform;
}

void SwfColorTransform::write(SwfOutputStream& out) const {
    // Both sets share one width, so the wider decides: a multiply term of 256 takes 10 bits, and
    // the add terms then do too.
    const int width = std::max(hasMult ? termBits(out, mult) : 0, hasAdd ? termBits(out, add) : 0);
    out.writeBit(hasAdd);
    out.writeBit(hasMult);
    out.writeBits(4, width, "A term of a colour transform");
    if (hasMult)
        writeTerms(out, width, mult);
    if (hasAdd)
        writeTerms(out, width, add);
    out.flushBits();
}

} // namespace lumetra::SwfLib
