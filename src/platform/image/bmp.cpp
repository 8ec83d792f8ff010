/*
 * Turns Windows bitmaps, with or without their file header, into images whose rows run from the
 * top. Both entry points first read the header, which moves the input on to the colour table, then
 * pass the table and the bits that follow it to one shared step. That step builds the palette and
 * chooses between plain rows and run-length data. Depth and compression are checked once, while
 * the header is read, and the pixel code relies on that check.
 */
#include "platform/image/bmp.h"

#include "platform/image/decoders.h"
#include "platform/image/image_input.h"
#include "platform/image/pixels.h"

#include <bit>
#include <cstdlib>

namespace lumetra {
namespace {

constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t headerSizeWithAlphaMask = 56;

enum class Compression : std::uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };
enum class RleEscape : std::uint8_t { EndOfRow = 0, EndOfBitmap = 1, Move = 2 };

/// Where red, green, blue and alpha lie in a pixel.
using Masks = std::array<std::uint32_t, bytesPerPixel>;
constexpr Masks masks555 = {0x7C00, 0x03E0, 0x001F, 0};
constexpr Masks masks888 = {0xFF0000, 0x00FF00, 0x0000FF, 0};

struct DibHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    unsigned bitCount = 0;
    Compression compression = Compression::None;
    // Zero in a file stands for a full palette, which `readHeader` fills in for indexed depths. A
    // direct-colour bitmap may have a table too, so the count is kept for it.
    std::size_t colourCount = 0;
    std::size_t colourSize = 0;
    Masks masks{};

    bool isIndexed() const { return isPackedDepth(bitCount); }
    bool hasMasks() const {
        return compression == Compression::BitFields || compression == Compression::AlphaBitFields;
    }
    // The mapping is its own inverse, so it also turns an image row into a stored one: with height
    // 10 and bottom-up storage, 0 gives 9 and 9 gives 0.
    int imageRow(std::int64_t storedRow) const {
        return static_cast<int>(topDown ? storedRow : height - 1 - storedRow);
    }
};

bool isSupported(const DibHeader& header) {
    const unsigned bits = header.bitCount;
    switch (header.compression) {
    case Compression::None: return header.isIndexed() || bits == 16 || bits == 24 || bits == 32;
    case Compression::Rle8: return bits == 8;
    case Compression::Rle4: return bits == 4;
    case Compression::BitFields:
    case Compression::AlphaBitFields: return bits == 16 || bits == 32;
    }
    // The compression is cast from a raw number in the file, so values without an enumerator end
    // up here.
    return false;
}

DibHeader readCoreFields(ImageInput& fields) {
    DibHeader header{.colourSize = 3};
    header.width = fields.readU16();
    header.height = fields.readU16();
    fields.skip(2); // planes
    header.bitCount = fields.readU16();
    return header;
}

DibHeader readInfoFields(ImageInput& fields) {
    DibHeader header{.colourSize = 4};
    header.width = fields.readS32();
    // Held in 64 bits, because the absolute value of the lowest 32-bit number does not fit in 32.
    const std::int64_t height = fields.readS32();
    header.height = std::abs(height);
    header.topDown = height < 0;
    fields.skip(2); // planes
    header.bitCount = fields.readU16();
    header.compression = Compression{fields.readU32()};
    fields.skip(12); // size of the bits, resolution
    header.colourCount = fields.readU32();
    fields.skip(4); // important colours
    return header;
}

Masks readMasks(ImageInput& input, bool withAlpha) {
    // Braces evaluate their elements from left to right, which keeps these reads in file order.
    return {input.readU32(), input.readU32(), input.readU32(), withAlpha ? input.readU32() : 0};
}

/// Leaves `input` at the palette.
DibHeader readHeader(ImageInput& input) {
    const std::uint32_t size = input.readU32();
    // This also keeps the subtraction below from wrapping around for sizes under 4.
    if (size != coreHeaderSize && size < infoHeaderSize)
        throw ImageError("The bitmap has an unknown kind of header");
    // `input` moves past the whole header here, so fields of longer headers that nobody reads are
    // skipped.
    ImageInput fields(input.read(size - sizeof size));
    DibHeader header = size == coreHeaderSize ? readCoreFields(fields) : readInfoFields(fields);
    if (!isSupported(header))
        throw ImageError("The bitmap has an unsupported depth or compression");

    // After a 40-byte header the masks come from `input`, which moves it on to the palette. Longer
    // headers hold them at offset 40, just where `fields` now stands.
    if (header.hasMasks())
        header.masks = readMasks(size == infoHeaderSize ? input : fields,
                                 size >= headerSizeWithAlphaMask || header.compression == Compression::AlphaBitFields);
    else
        header.masks = header.bitCount == 16 ? masks555 : masks888;
    if (header.isIndexed() && header.colourCount == 0)
        header.colourCount = std::size_t{1} << header.bitCount;
    return header;
}

Palette readPalette(const DibHeader& header, ByteView table) {
    Palette palette = paletteOf({});
    // The table may be shorter or longer than the count says: 10 bytes of 4-byte entries give 2
    // colours, and entries beyond the count keep their initial value.
    const std::size_t count = std::min({header.colourCount, table.size() / header.colourSize, palette.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const ByteView bgr = table.subspan(i * header.colourSize);
        palette[i] = {bgr[2], bgr[1], bgr[0], opaque};
    }
    return palette;
}

// Shifts value and mask down alike, so the mask becomes the channel's maximum: 0x0200 under 0x03E0
// gives 16 of 31. An absent mask must return early, as its shift would be 32.
std::uint8_t maskedChannel(std::uint32_t value, std::uint32_t mask, std::uint8_t whenAbsent) {
    if (mask == 0)
        return whenAbsent;
    const int shift = std::countr_zero(mask);
    return scaleToByte((value & mask) >> shift, mask >> shift);
}

Pixel storedPixel(const DibHeader& header, const Palette& palette, ByteView row, std::size_t x) {
    if (header.isIndexed())
        return palette[packedSample(row.data(), x, header.bitCount)];
    const std::size_t size = header.bitCount / 8;
    const ByteView bytes = row.subspan(x * size, size);
    // The fourth byte of a 32-bit pixel is ignored here. A 16-bit bitmap may name these same
    // masks, but has no third byte to read.
    if (header.masks == masks888 && size >= 3)
        return {bytes[2], bytes[1], bytes[0], opaque};
    const std::uint32_t value = littleEndian(bytes);
    const auto& [red, green, blue, alpha] = header.masks;
    return {maskedChannel(value, red, 0), maskedChannel(value, green, 0), maskedChannel(value, blue, 0),
            maskedChannel(value, alpha, opaque)};
}

Image decodeRows(const DibHeader& header, const Palette& palette, ByteView bits) {
    Image image = startImage(header.width, header.height, header.masks[alphaChannel] != 0);
    const std::size_t rowBits = header.width * header.bitCount;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes and a stride of 12, so two such
    // rows need at least 21 bytes.
    const std::size_t stride = (rowBits + 31) / 32 * 4;
    // Some writers leave out the padding of the last row.
    if (bits.size() < stride * (image.height - 1) + (rowBits + 7) / 8)
        throw ImageError(truncatedImageText);
    for (int y = 0; y < image.height; ++y) {
        const ByteView stored = bits.subspan(header.imageRow(y) * stride);
        std::uint8_t* row = growToRow(image, y);
        for (std::int64_t x = 0; x < header.width; ++x)
            setPixel(row, x, storedPixel(header, palette, stored, x));
    }
    return image;
}

/// Calls `onRun(x, storedRow, count, indexes)` for each run, whose packed indexes repeat if there are too few.
template <class OnRun> void forEachRun(const DibHeader& header, ByteView bits, const OnRun& onRun) {
    ImageInput input(bits);
    std::int64_t x = 0;
    std::int64_t y = 0;
    const auto emit = [&](int count, ByteView indexes) {
        onRun(x, y, count, indexes);
        x += count;
    };
    // Data may end without an end marker once the last row is full. `y` is thus within the bitmap
    // at each `onRun`, whereas `x` may lie beyond the width.
    while (y < header.height - 1 || (y == header.height - 1 && x < header.width)) {
        if (const int count = input.readU8()) {
            emit(count, input.read(1));
            continue;
        }
        switch (const std::uint8_t code = input.readU8(); RleEscape{code}) {
        case RleEscape::EndOfBitmap: return;
        case RleEscape::EndOfRow:
            x = 0;
            ++y;
            break;
        case RleEscape::Move:
            x += input.readU8();
            y += input.readU8();
            break;
        // Codes from 3 up count literal pixels, padded to 16 bits: 5 pixels of 4 bits take 4
        // bytes.
        default: emit(code, input.read((code * header.bitCount + 15) / 16 * 2));
        }
    }
}

Image decodeRuns(const DibHeader& header, const Palette& palette, ByteView bits) {
    // A dry run finds truncated data before the picture's memory is taken.
    forEachRun(header, bits, [](auto...) {});
    // Pixels that moves or early ends skip keep this colour.
    Image image = filledImage(header.width, header.height, palette[0]);
    forEachRun(header, bits, [&](std::int64_t x, std::int64_t y, int count, ByteView indexes) {
        std::uint8_t* row = growToRow(image, header.imageRow(y));
        // A repeated byte holds one index at 8 bits and two at 4, which then alternate. Literal
        // runs hold at least `count` indexes, so they never wrap.
        const std::size_t period = indexes.size() * 8 / header.bitCount;
        for (int i = 0; i < count && x + i < header.width; ++i)
            setPixel(row, x + i, palette[packedSample(indexes.data(), i % period, header.bitCount)]);
    });
    return image;
}

Image decodeBits(const DibHeader& header, ByteView colourTable, ByteView bits) {
    const bool hasRuns = header.compression == Compression::Rle8 || header.compression == Compression::Rle4;
    return (hasRuns ? decodeRuns : decodeRows)(header, readPalette(header, colourTable), bits);
}

} // namespace

Image decodeDib(ByteView packedDib) {
    ImageInput input(packedDib);
    const DibHeader header = readHeader(input);
    // Read for direct colour as well, since the bits start only after the table.
    const ByteView colourTable = input.read(header.colourCount * header.colourSize);
    return decodeBits(header, colourTable, input.rest());
}

Image decodeBmp(ByteView file) {
    ImageInput input(file);
    input.skip(10); // signature, file size, reserved
    const std::size_t bitsOffset = input.readU32();
    // Kept from before the header, because `decodeDib` reads that again.
    const ByteView dib = input.rest();
    const DibHeader header = readHeader(input);
    const std::size_t tableOffset = file.size() - input.rest().size();
    // Some writers leave the offset 0; the bits then follow the palette.
    if (bitsOffset < tableOffset)
        return decodeDib(dib);
    // The table is whatever lies before the bits, regardless of the header's count: with a table
    // at 54 and bits at 1078, it is 1024 bytes, or 256 entries of 4.
    const ByteView colourTable = input.read(bitsOffset - tableOffset);
    return decodeBits(header, colourTable, input.rest());
}

} // namespace lumetra
