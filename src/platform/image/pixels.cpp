/*
 * Allocates images for the decoders and fills palettes and plain rows. startImage checks the size,
 * charges for the work and reserves room for the whole image, but leaves it without rows.
 * growToRow then extends the pixels within that room, so the buffer does not move while y stays
 * below the height, and pointers to earlier rows remain valid.
 */
#include "platform/image/pixels.h"

#include "platform/size_limits.h"

#include <string>

namespace lumetra {

Palette paletteOf(ByteView triples) {
    Palette palette;
    palette.fill({0, 0, 0, opaque});
    for (std::size_t i = 0; i < palette.size() && i < triples.size() / 3; ++i)
        palette[i] = {triples[3 * i], triples[3 * i + 1], triples[3 * i + 2], opaque};
    return palette;
}

Image startImage(std::int64_t width, std::int64_t height, bool hasAlpha) {
    if (!isImageSizeAllowed(width, height))
        throw ImageError("An image of " + describeRefusedSize(width, height));
    Image image{static_cast<int>(width), static_cast<int>(height), hasAlpha};
    // The allocator reuses the memory of a modest image, while a large one comes from the system page by page.
    constexpr double modestPixels = 8e6, modestPixelCost = 1.5, largePixelCost = 8;
    // An image of 4000 by 2000 is still modest and costs 12 million, while one of 4001 by 2000
    // costs about 64 million.
    spendWork((width * height <= modestPixels ? modestPixelCost : largePixelCost) * width * height);
    image.memory.add(rowSize(image) * image.height);
    image.pixels.reserve(rowSize(image) * image.height);
    return image;
}

std::uint8_t* growToRow(Image& image, int y) {
    const std::size_t start = rowSize(image) * y;
    // A row that is already there is left as it is, so a decoder can return to it in a later pass.
    if (image.pixels.size() <= start)
        image.pixels.resize(start + rowSize(image));
    return image.pixels.data() + start;
}

Image filledImage(std::int64_t width, std::int64_t height, Pixel colour) {
    Image image = startImage(width, height, colour[alphaChannel] != opaque);
    std::uint8_t* first = growToRow(image, 0);
    for (int x = 0; x < image.width; ++x)
        setPixel(first, x, colour);
    for (int y = 1; y < image.height; ++y) {
        std::uint8_t* row = growToRow(image, y);
        std::memcpy(row, image.pixels.data(), rowSize(image));
    }
    return image;
}

Bytes toArgb(Image image) {
    std::uint8_t* const pixels = image.pixels.data();
    for (std::size_t i = 0, count = image.pixels.size() / bytesPerPixel; i < count; ++i) {
        // The four bytes are copied out before any is overwritten, which lets the reordering
        // happen in place.
        const auto [red, green, blue, alpha] = getPixel(pixels, i);
        setPixel(pixels, i, {alpha, red, green, blue});
    }
    return std::move(image.pixels);
}

} // namespace lumetra
