/*
 * Carries image data between the stream and the bitmap tags without decoding it. Each writeBody
 * keeps the order in which the fields are read, and the last data field has no length of its own,
 * so it runs to the end of the tag. New pixels come in through the append functions, which deflate
 * them.
 */
#include "swf/bitmap_tags.h"

#include "platform/budget.h"
#include "swf/compression.h"

namespace lumetra::SwfLib {
namespace {

// The stream goes behind what target already holds, and the result is the length of the new stream
// alone.
std::size_t deflatePixels(ByteView pixels, Bytes& target) {
    expectRoom(2.0 * pixels.size());
    return swfCompress(pixels, target, CompressionLevel::Best);
}

} // namespace

void SwfJpegTag::writeBody(SwfOutputStream& out) const {
    out.writeU16(characterId);
    out.writeBytes(jpegData);
}

// Members are initialised in the order of their declaration, so the length and the image are read
// before the alpha data takes the rest.
SwfTagDefineBitsJPEG3::SwfTagDefineBitsJPEG3(SwfInputStream& in)
    : SwfDefinitionTag(TagCode::DefineBitsJPEG3, in), jpegData(toBytes(in.readBytes(in.readU32()))),
      alphaData(toBytes(in.readRestOfTag())) {}

void SwfTagDefineBitsJPEG3::writeBody(SwfOutputStream& out) const {
    out.writeU16(characterId);
    out.writeU32(std::ssize(jpegData), "A JPEG image");
    out.writeBytes(jpegData);
    out.writeBytes(alphaData);
}

std::size_t SwfTagDefineBitsJPEG3::appendAlphaData(ByteView plane) {
    return deflatePixels(plane, alphaData);
}

SwfLosslessTag::SwfLosslessTag(TagCode code) : SwfDefinitionTag(code) {
    longHeader = true; // Players accept these tags with no other.
}

SwfLosslessTag::SwfLosslessTag(TagCode code, SwfInputStream& in)
    : SwfDefinitionTag(code, in), format(static_cast<LosslessFormat>(in.readU8())), width(in.readU16()),
      height(in.readU16()) {
    longHeader = true;
    // The cast lets any byte through, so the value is checked here; Rgb15 passes in
    // DefineBitsLossless alone.
    const bool known = format == LosslessFormat::ColorMapped || format == LosslessFormat::Rgb32 ||
                       (format == LosslessFormat::Rgb15 && code == TagCode::DefineBitsLossless);
    if (!known)
        throwMalformed("a bitmap has an unknown format");
    if (format == LosslessFormat::ColorMapped)
        colorTableSize = in.readU8();
    zlibData = toBytes(in.readRestOfTag());
}

void SwfLosslessTag::writeBody(SwfOutputStream& out) const {
    out.writeU16(characterId);
    out.writeU8(static_cast<int>(format));
    out.writeU16(width, "A bitmap's width");
    out.writeU16(height, "A bitmap's height");
    // A table of 256 colours still fits the byte, as 255.
    if (format == LosslessFormat::ColorMapped)
        out.writeU8(colorTableSize, "A colour table");
    out.writeBytes(zlibData);
}

std::size_t SwfLosslessTag::appendBitmapData(ByteView data) {
    return deflatePixels(data, zlibData);
}

} // namespace lumetra::SwfLib
