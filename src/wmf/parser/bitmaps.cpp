/*
 * Turns the packed bitmap of a record into an image, with its colour table and row order.
 * decodeBitmap charges for the work, then unpacks a device-dependent bitmap here, or prepares a
 * device-independent one for the platform's decoder: palette indexes become colours, and the
 * header is cut to the rows of a band. Except for an embedded JPEG or PNG file, the stated size is
 * held against the amount of data before the pixels are unpacked. An ImageError on the way leaves
 * as a WmfError.
 */
#include "wmf/parser/bitmaps.h"

#include "platform/image/bmp.h"
#include "platform/image/pixels.h"
#include "wmf/error.h"
#include "wmf/parser/words.h"

#include <cmath>
#include <utility>

namespace lumetra::libwmfparser {
namespace {

constexpr double bitmapCost = 10'000;

/// Run-length coding reaches half of this. Skipping could reach far more, and let a few bytes claim a huge picture.
constexpr double maxPixelsPerByte = 256;
// Up to this many pixels, a picture passes the size check however little data it has.
constexpr double harmlessPixels = 1 << 20;

constexpr const char* tooLittleDataText = "It has too little data for its size";

constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::size_t infoHeightAt = 4, infoCompressionAt = 8;

/// A bitmap with such a compression has a whole image file for its bits.
constexpr std::uint32_t jpegCompression = 4, pngCompression = 5;

// The short header has sizes of one word and its depth in word 5; the longer one has sizes of two
// words, which moves the depth to word 7.
unsigned bitCountOf(Words dib) {
    return dib.u16(dib.u32(0) == coreHeaderSize ? 5 : 7);
}

/// It follows the header, and only a bitmap of up to 8 bits has one that matters.
struct ColourTable {
    std::size_t offset, count = 0, entrySize;

    // Members are initialised in the order of their declaration, so `offset` must stay in front of
    // `entrySize`, which is computed from it.
    explicit ColourTable(Words dib) : offset(dib.u32(0)), entrySize(offset == coreHeaderSize ? 3 : 4) {
        if (!isPackedDepth(bitCountOf(dib)))
            return;
        // The short header has no field for the count. At 4 bits, a stated 0 means 16 entries; at
        // 8 bits, a stated 300 is held to 256.
        const std::size_t most = std::size_t{1} << bitCountOf(dib), stated = offset == coreHeaderSize ? 0 : dib.u32(16);
        count = stated == 0 ? most : std::min(stated, most);
    }
};

std::vector<Colour> tableColours(ByteView dib) {
    const ColourTable table{Words(dib)};
    std::vector<Colour> colours;
    // A table that is cut short gives just its whole entries. They are stored blue first, hence
    // the reversed indexes.
    for (std::size_t at = table.offset; colours.size() < table.count && at + table.entrySize <= dib.size();
         at += table.entrySize)
        colours.push_back({dib[at + 2], dib[at + 1], dib[at]});
    return colours;
}

/// The same bitmap with colours in place of its table's palette indexes.
Bytes withOwnColours(ByteView dib, std::span<const Colour> palette) {
    const ColourTable table{Words(dib)};
    // The indexes take two bytes each whatever `entrySize` is, so 16 of them fill 32 bytes and
    // grow to 64 as four-byte colours. What follows the table moves along with its new end.
    if (table.offset + table.count * Words::wordSize > dib.size())
        throw ImageError(tooLittleDataText);
    const Words indexes(dib.subspan(table.offset));
    Bytes result = toBytes(dib.first(table.offset));
    for (std::size_t i = 0; i < table.count; ++i) {
        // An index beyond the palette gives black.
        const Colour colour = ColourRef{drawing::black, indexes.u16(i)}.in(palette);
        append(result, ByteView(Pixel{colour.b, colour.g, colour.r}).first(table.entrySize));
    }
    append(result, indexes.bytesFrom(table.count));
    return result;
}

/// The same bitmap with a header that declares only the rows that are there.
Bytes asBand(ByteView dib, std::int32_t rows) {
    Bytes band = toBytes(dib);
    // The height fills words 4 and 5, lowest byte first, and both must exist before they are
    // overwritten. For -2 the bytes are FE FF FF FF.
    if (Words(dib).size() >= infoHeightAt + 2)
        for (std::size_t i = 0; i < sizeof rows; ++i)
            band[infoHeightAt * Words::wordSize + i] = static_cast<std::uint8_t>(rows >> 8 * i);
    return band;
}

Bitmap decodeDeviceIndependent(ByteView dib, std::optional<int> bandRows) {
    const Words header(dib);
    const bool isCore = header.u32(0) == coreHeaderSize;
    // As doubles, the sizes can be multiplied, and the lowest negative height made positive,
    // without overflow.
    const double width = isCore ? header.u16(2) : header.s32(2);
    const double height = isCore ? header.u16(3) : header.s32(infoHeightAt);
    // The image file starts right behind the header. Its result carries no colour table.
    if (const auto compression = header.u32(infoCompressionAt);
        !isCore && (compression == jpegCompression || compression == pngCompression))
        return {decodeImage(header.bytesFrom(header.u32(0) / Words::wordSize)), height > 0};
    // The height keeps its sign, which tells the row order. The second call gets no band, so it
    // cannot recurse again.
    if (!isCore && bandRows && *bandRows < std::abs(height))
        return decodeDeviceIndependent(asBand(dib, height < 0 ? -*bandRows : *bandRows), std::nullopt);

    const double pixels = std::abs(width * height);
    // For example, 10,000 bytes may claim up to 2,560,000 pixels.
    if (pixels > std::max(harmlessPixels, maxPixelsPerByte * std::ssize(dib)))
        throw ImageError(tooLittleDataText);
    Image image = decodeDib(dib);
    // Raster operations know no alpha.
    if (std::exchange(image.hasAlpha, false))
        for (std::size_t i = alphaChannel; i < image.pixels.size(); i += bytesPerPixel)
            image.pixels[i] = opaque;
    return Bitmap{std::move(image), height > 0, tableColours(dib)};
}

Bitmap decodeDeviceDependent(const PackedBitmap& packed, ContextColours colours) {
    const Words header(packed.header);
    const std::size_t width = header.u16(1), height = header.u16(2), stride = header.u16(3);
    const unsigned planes = header.lowByte(4), bitCount = header.highByte(4);
    // The other depths index the palette of a device that is long gone.
    if (planes != 1 || (bitCount != 1 && bitCount != 24 && bitCount != 32))
        throw ImageError("Its colours depend on the device that it was made for");
    // The loop below reads through raw pointers and relies on this. A row of 20 one-bit pixels
    // does not fit a stride of 2 bytes, which holds 16.
    if (width * bitCount > stride * 8 || stride * height > packed.bits.size())
        throw ImageError(tooLittleDataText);

    Image image = startImage(width, height, false);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* stored = packed.bits.data() + y * stride;
        std::uint8_t* row = growToRow(image, y);
        for (std::size_t x = 0; x < width; ++x) {
            // At 1 bit this points to the byte that holds the pixel but is not read; packedSample
            // picks the bit instead.
            const std::uint8_t* bgr = stored + x * bitCount / 8;
            const Colour colour = bitCount > 1                 ? Colour{bgr[2], bgr[1], bgr[0]}
                                  : packedSample(stored, x, 1) ? colours.one
                                                               : colours.zero;
            setPixel(row, x, {colour.r, colour.g, colour.b, opaque});
        }
    }
    return Bitmap{.image = std::move(image),
                  .colourTable = bitCount == 1 ? std::vector{colours.zero, colours.one} : std::vector<Colour>{}};
}

} // namespace

Bitmap decodeBitmap(const PackedBitmap& packed, ContextColours colours) try {
    // Charged before decoding, so a bitmap that fails costs as much as one that succeeds.
    spendWork(bitmapCost);
    if (packed.format == PackedBitmap::Format::DeviceDependent)
        return decodeDeviceDependent(packed, colours);
    if (packed.usesPalette)
        return decodeDeviceIndependent(withOwnColours(packed.header, colours.palette), packed.bandRows);
    return decodeDeviceIndependent(packed.header, packed.bandRows);
} catch (const ImageError& failure) {
    throw WmfError(std::string("A bitmap in the metafile cannot be decoded: ") + failure.what());
}

} // namespace lumetra::libwmfparser
