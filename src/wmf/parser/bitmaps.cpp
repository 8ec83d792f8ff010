#include "wmf/parser/bitmaps.h"

#include "platform/image/bmp.h"
#include "platform/image/pixels.h"
#include "wmf/parser/words.h"

#include <cmath>
#include <utility>

namespace lumetra::libwmfparser {
namespace {

constexpr double bitmapCost = 10'000;
constexpr double pixelCost = 30;

/// Run-length coding reaches half of this. Skipping could reach far more, and let a few bytes claim a huge picture.
constexpr double maxPixelsPerByte = 256;

constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::size_t infoHeightAt = 4;

/// The same bitmap with a header that declares only the rows that are there.
Bytes asBand(ByteView dib, std::int32_t rows) {
    Bytes band = toBytes(dib);
    if (Words(dib).size() >= infoHeightAt + 2)
        for (std::size_t i = 0; i < sizeof rows; ++i)
            band[infoHeightAt * Words::wordSize + i] = static_cast<std::uint8_t>(rows >> 8 * i);
    return band;
}

std::optional<Bitmap> decodeDeviceIndependent(ByteView dib, std::optional<int> bandRows, drawing::WorkBudget& budget) {
    const Words header(dib);
    const bool isCore = header.u32(0) == coreHeaderSize;
    const double width = isCore ? header.u16(2) : header.s32(2);
    const double height = isCore ? header.u16(3) : header.s32(infoHeightAt);
    const unsigned bitCount = header.u16(isCore ? 5 : 7);
    if (!isCore && bandRows && *bandRows < std::abs(height))
        return decodeDeviceIndependent(asBand(dib, height < 0 ? -*bandRows : *bandRows), std::nullopt, budget);

    const double pixels = std::abs(width * height);
    if (pixels > maxPixelsPerByte * std::ssize(dib))
        return std::nullopt;
    budget.spend(pixels * pixelCost);
    Image image = decodeDib(dib);
    // Raster operations know no alpha.
    if (std::exchange(image.hasAlpha, false))
        for (std::size_t i = alphaChannel; i < image.pixels.size(); i += bytesPerPixel)
            image.pixels[i] = opaque;
    return Bitmap{std::move(image), height > 0, isPackedDepth(bitCount)};
}

/// The other depths index the palette of a device that is long gone.
std::optional<Bitmap> decodeDeviceDependent(const PackedBitmap& packed, MonochromeColours colours,
                                            drawing::WorkBudget& budget) {
    const Words header(packed.header);
    const std::size_t width = header.u16(1), height = header.u16(2), stride = header.u16(3);
    const unsigned planes = header.lowByte(4), bitCount = header.highByte(4);
    if (planes != 1 || (bitCount != 1 && bitCount != 24 && bitCount != 32) || width * bitCount > stride * 8 ||
        stride * height > packed.bits.size())
        return std::nullopt;

    budget.spend(static_cast<double>(width * height) * pixelCost);
    Image image = startImage(width, height, false);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* stored = packed.bits.data() + y * stride;
        std::uint8_t* row = growToRow(image, y);
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* bgr = stored + x * bitCount / 8;
            const Colour colour = bitCount > 1                 ? Colour{bgr[2], bgr[1], bgr[0]}
                                  : packedSample(stored, x, 1) ? colours.one
                                                               : colours.zero;
            setPixel(row, x, {colour.r, colour.g, colour.b, opaque});
        }
    }
    return Bitmap{.image = std::move(image), .indexed = bitCount == 1};
}

} // namespace

std::optional<Bitmap> decodeBitmap(const PackedBitmap& packed, MonochromeColours colours,
                                   drawing::WorkBudget& budget) try {
    budget.spend(bitmapCost);
    if (packed.format == PackedBitmap::Format::DeviceDependent)
        return decodeDeviceDependent(packed, colours, budget);
    return decodeDeviceIndependent(packed.header, packed.bandRows, budget);
} catch (const ImageError&) {
    return std::nullopt;
}

} // namespace lumetra::libwmfparser
