/*
 * Recognises an image format by the first bytes of the data, charges work by the data's size and
 * only then runs the matching decoder. It also scales the colours of decoded pixels by their
 * alpha, in place.
 */
#include "platform/image/image.h"

#include "platform/image/decoders.h"
#include "platform/image/pixels.h"

namespace lumetra {
namespace {

using namespace std::string_view_literals;

struct Format {
    std::string_view signature;
    Image (*decode)(ByteView);
};

// Signatures that contain a zero byte need the `sv` suffix, as a plain literal would end at that
// byte.
constexpr Format formats[] = {
    {"\xFF\xD8\xFF", decodeJpeg},
    {"\x89PNG\r\n\x1A\n", decodePng},
    {"GIF87a", decodeGif},
    {"GIF89a", decodeGif},
    {"II*\0"sv, decodeTiff},
    {"MM\0*"sv, decodeTiff},
    {"II+\0"sv, decodeTiff},
    {"MM\0+"sv, decodeTiff},
    {"BM", decodeBmp},
    // PCX has a single identifying byte, so the version that follows it counts too.
    {"\x0A\x00"sv, decodePcx},
    {"\x0A\x02", decodePcx},
    {"\x0A\x03", decodePcx},
    {"\x0A\x04", decodePcx},
    {"\x0A\x05", decodePcx},
};

const Format* findFormat(ByteView file) {
    for (const Format& format : formats)
        if (asText(file).starts_with(format.signature))
            return &format;
    return nullptr;
}

} // namespace

Image decodeImage(ByteView file) {
    const Format* format = findFormat(file);
    if (!format)
        throw ImageError("The data is not a JPEG, PNG, GIF, TIFF, BMP or PCX image");
    constexpr double byteCost = 20;
    spendWork(byteCost * file.size());
    return format->decode(file);
}

// Must run just once per image, since nothing records it: at alpha 128 a colour of 200 becomes
// 100, and a second call would make it 50. Alpha itself stays.
void premultiply(Image& image) {
    const std::span pixels(image.pixels);
    for (std::size_t at = 0; at < pixels.size(); at += bytesPerPixel) {
        const unsigned alpha = pixels[at + alphaChannel];
        if (alpha == opaque)
            continue;
        for (std::uint8_t& colour : pixels.subspan(at, alphaChannel))
            colour = static_cast<std::uint8_t>(colour * alpha / opaque);
    }
}

} // namespace lumetra
