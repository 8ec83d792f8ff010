#include "swf/bitmap_tags.h"

#include "platform/budget.h"
#include "swf/compression.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lumetra::SwfLib {
namespace {

/// Deflating passes quickly over runs and short patterns. Any other pixel it compares with the earlier ones of its
/// colour nearby, so a dithered picture takes many times as long as a photograph.
double deflatingCost(ByteView pixels) {
    constexpr double byteCost = 3, searchCost = 60, comparisonCost = 2;
    constexpr std::size_t pixelSize = 4, period = 8 * pixelSize, window = 32768, windowsPerSample = 4;
    constexpr int longestSearch = 600;
    // A prime, so that the colours spread evenly over the counts.
    constexpr std::size_t colourCounts = 4093;
    const auto pixelAt = [&](std::size_t at) {
        std::uint32_t pixel;
        std::memcpy(&pixel, &pixels[at], pixelSize);
        return pixel;
    };

    double cost = byteCost * pixels.size();
    for (std::size_t start = 0; start < pixels.size(); start += windowsPerSample * window) {
        std::array<int, colourCounts> timesSeen{};
        for (std::size_t at = start + period; at + pixelSize <= std::min(start + window, pixels.size());
             at += pixelSize) {
            const std::uint32_t pixel = pixelAt(at);
            const int earlier = timesSeen[pixel % timesSeen.size()]++;
            if (pixel != pixelAt(at - pixelSize) && pixel != pixelAt(at - period))
                cost += windowsPerSample * (searchCost + comparisonCost * std::min(earlier, longestSearch));
        }
    }
    return cost;
}

std::size_t deflatePixels(ByteView pixels, Bytes& target) {
    spendWork(deflatingCost(pixels));
    expectRoom(2.0 * pixels.size());
    return swfCompress(pixels, target, CompressionLevel::Best);
}

} // namespace

void SwfJpegTag::writeBody(SwfOutputStream& out) const {
    out.writeU16(characterId);
    out.writeBytes(jpegData);
}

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
    if (format == LosslessFormat::ColorMapped)
        out.writeU8(colorTableSize, "A colour table");
    out.writeBytes(zlibData);
}

std::size_t SwfLosslessTag::appendBitmapData(ByteView data) {
    return deflatePixels(data, zlibData);
}

} // namespace lumetra::SwfLib
