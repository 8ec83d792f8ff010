// What the codecs share to turn samples into the pixels of an Image.
#pragma once

#include "platform/image/image.h"

#include <array>
#include <cstring>

namespace lumetra {

constexpr std::size_t bytesPerPixel = 4;
constexpr std::size_t alphaChannel = 3;
constexpr std::uint8_t opaque = 255;

using Pixel = std::array<std::uint8_t, bytesPerPixel>;

/// Has a colour for every byte, so an index that a file leaves undefined is black rather than out of bounds.
using Palette = std::array<Pixel, 256>;

/// The palette that begins with these R, G, B triples.
Palette paletteOf(ByteView triples);

/// Throws for a size beyond the limits or the budget. The image has no rows yet: `growToRow` adds them as their data
/// turns up, so a file that merely declares a large size touches little memory.
Image startImage(std::int64_t width, std::int64_t height, bool hasAlpha);

/// Row `y`, added along with those above it if the image does not reach that far yet.
std::uint8_t* growToRow(Image& image, int y);

/// An image of one colour, for formats whose data need not cover all of it.
Image filledImage(std::int64_t width, std::int64_t height, Pixel colour);

/// The pixels as A, R, G, B, the order of SWF's lossless bitmaps.
Bytes toArgb(Image image);

inline std::size_t rowSize(const Image& image) {
    return static_cast<std::size_t>(image.width) * bytesPerPixel;
}

inline Pixel getPixel(const std::uint8_t* row, std::size_t x) {
    Pixel pixel;
    std::memcpy(pixel.data(), row + x * bytesPerPixel, bytesPerPixel);
    return pixel;
}

inline void setPixel(std::uint8_t* row, std::size_t x, Pixel pixel) {
    std::memcpy(row + x * bytesPerPixel, pixel.data(), bytesPerPixel);
}

/// One of the samples of 1, 2, 4 or 8 bits that fill each byte from its high end.
inline unsigned packedSample(const std::uint8_t* samples, std::size_t index, unsigned bits) {
    const std::size_t bit = index * bits;
    return (samples[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

constexpr bool isPackedDepth(unsigned bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8;
}

/// Maps 0..maximum onto 0..255.
inline std::uint8_t scaleToByte(std::uint64_t value, std::uint64_t maximum) {
    return static_cast<std::uint8_t>(maximum == 255 ? value : (value * 255 + maximum / 2) / maximum);
}

inline Pixel inverted(Pixel pixel) {
    for (std::uint8_t& channel : pixel)
        channel = static_cast<std::uint8_t>(~channel);
    return pixel;
}

/// The colour that amounts of cyan, magenta, yellow and black ink leave on white.
inline Pixel colourOfInks(Pixel cmyk) {
    const auto [red, green, blue, light] = inverted(cmyk);
    const auto dim = [light = light](unsigned colour) { return scaleToByte(colour * light, 255 * 255); };
    return {dim(red), dim(green), dim(blue), opaque};
}

} // namespace lumetra
