#include "platform/image/decoders.h"
#include "platform/image/pixels.h"
#include "platform/image/tiff_file.h"
#include "platform/size_limits.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>
#include <vector>

namespace lumetra {
namespace {

/// The strips or tiles in which a page is stored.
struct Blocks {
    bool areTiles;
    std::int64_t width;
    std::int64_t height;
    std::size_t count;
    std::size_t size;
    std::size_t rowSize;
};

Blocks blocksOf(const TiffFile& file, const Image& image) {
    TIFF* tiff = file.handle();
    if (TIFFIsTiled(tiff))
        return {.areTiles = true,
                .width = file.field<std::uint32_t>(TIFFTAG_TILEWIDTH),
                .height = file.field<std::uint32_t>(TIFFTAG_TILELENGTH),
                .count = TIFFNumberOfTiles(tiff),
                .size = TIFFTileSize64(tiff),
                .rowSize = TIFFTileRowSize64(tiff)};
    return {.areTiles = false,
            .width = image.width,
            .height = std::min<std::int64_t>(file.field<std::uint32_t>(TIFFTAG_ROWSPERSTRIP), image.height),
            .count = TIFFNumberOfStrips(tiff),
            .size = TIFFStripSize64(tiff),
            .rowSize = TIFFScanlineSize64(tiff)};
}

/// What libtiff decodes in one call. The slowest of its codecs, LZMA, takes 15 ns a byte on data made for it, so no
/// call takes much more than a second. A larger strip is read a row at a time.
constexpr std::size_t maxBlockBytes = std::size_t{64} << 20;

/// libjpeg reads every scan of a progressive strip before it gives out the first row, which takes 2 seconds for a strip
/// of 192 MB, so such a strip is not read by rows.
bool decodesWholeStrips(const TiffFile& file) {
    const auto compression = file.field<std::uint16_t>(TIFFTAG_COMPRESSION);
    return compression == COMPRESSION_JPEG || compression == COMPRESSION_OJPEG;
}

/// Tiles may be far larger than the page, and any number of blocks may share their data, so neither the size of the
/// page nor that of the file bounds the work.
void checkWork(const TiffFile& file, const Blocks& blocks, std::size_t fileSize, bool isReadByRows) {
    constexpr std::size_t maxBytes = 2 * maxResourceBytes;
    file.check(blocks.count > 0 && blocks.size > 0 && blocks.rowSize > 0);
    bool isAllowed = isImageSizeAllowed(blocks.width, blocks.height) && blocks.size <= maxBytes / blocks.count &&
                     (blocks.size <= maxBlockBytes || isReadByRows);
    std::size_t storedBytes = 0;
    for (std::uint32_t i = 0; isAllowed && i < blocks.count; ++i) {
        storedBytes += std::min<std::uint64_t>(TIFFGetStrileByteCount(file.handle(), i), fileSize);
        isAllowed = storedBytes <= maxBytes;
    }
    if (!isAllowed)
        throw ImageError("The strips or tiles of the TIFF image are over the size limit");

    constexpr double byteCost = 8, blockCost = 1000;
    expectRoom(2.0 * blocks.size);
    spendWork(byteCost * (blocks.size * blocks.count + storedBytes) + blockCost * blocks.count);
}

/// How the samples of a pixel make its colour.
struct SampleFormat {
    unsigned photometric = 0;
    unsigned bits = 0;
    unsigned samples = 0;
    unsigned colourSamples = 0;
    bool isPlanar = false;
    std::optional<unsigned> alphaSample;
    bool isPremultiplied = false;
    Palette palette{};
};

/// 0 for the colour spaces that are left to libtiff.
unsigned colourSamplesOf(unsigned photometric) {
    switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_PALETTE: return 1;
    case PHOTOMETRIC_RGB: return 3;
    case PHOTOMETRIC_SEPARATED: return 4;
    default: return 0;
    }
}

Palette readPalette(const TiffFile& file, unsigned bits) {
    std::array<std::uint16_t*, 3> maps{};
    file.check(isPackedDepth(bits) && TIFFGetField(file.handle(), TIFFTAG_COLORMAP, &maps[0], &maps[1], &maps[2]));
    const std::size_t count = std::size_t{1} << bits;
    // Some writers put 8-bit values in the 16-bit table.
    const bool isWide =
        std::ranges::any_of(maps, [&](const std::uint16_t* map) { return *std::max_element(map, map + count) > 0xFF; });
    Palette palette = paletteOf({});
    for (std::size_t channel = 0; channel < maps.size(); ++channel)
        for (std::size_t i = 0; i < count; ++i)
            palette[i][channel] = static_cast<std::uint8_t>(maps[channel][i] >> (isWide ? 8 : 0));
    return palette;
}

void findAlpha(const TiffFile& file, SampleFormat& format) {
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    TIFFGetField(file.handle(), TIFFTAG_EXTRASAMPLES, &count, &kinds);
    for (unsigned i = 0; i < count && !format.alphaSample; ++i) {
        format.isPremultiplied = kinds[i] == EXTRASAMPLE_ASSOCALPHA;
        if (format.isPremultiplied || kinds[i] == EXTRASAMPLE_UNASSALPHA)
            format.alphaSample = format.samples - count + i;
    }
}

SampleFormat readSampleFormat(const TiffFile& file) {
    SampleFormat format{.photometric = file.field<std::uint16_t>(TIFFTAG_PHOTOMETRIC),
                        .bits = file.field<std::uint16_t>(TIFFTAG_BITSPERSAMPLE),
                        .samples = file.field<std::uint16_t>(TIFFTAG_SAMPLESPERPIXEL),
                        .isPlanar = file.field<std::uint16_t>(TIFFTAG_PLANARCONFIG) == PLANARCONFIG_SEPARATE};
    format.colourSamples = colourSamplesOf(format.photometric);
    const auto numberKind = file.field<std::uint16_t>(TIFFTAG_SAMPLEFORMAT);
    if ((!isPackedDepth(format.bits) && format.bits != 16) || format.samples < format.colourSamples ||
        (format.colourSamples > 0 && numberKind != SAMPLEFORMAT_UINT && numberKind != SAMPLEFORMAT_VOID))
        throw ImageError("The TIFF image has an unsupported kind of samples");
    if (format.photometric == PHOTOMETRIC_PALETTE)
        format.palette = readPalette(file, format.bits);
    if (format.colourSamples > 0)
        findAlpha(file, format);
    return format;
}

Pixel unpremultiplied(Pixel pixel) {
    const std::uint8_t alpha = pixel[alphaChannel];
    for (std::uint8_t& colour : std::span(pixel).first(alphaChannel))
        colour = alpha == 0 ? 0 : scaleToByte(std::min(colour, alpha), alpha);
    return pixel;
}

/// Converts grey, palette, RGB and CMYK pages. libtiff's own conversion premultiplies some alphas and drops others.
class BlockReader {
public:
    BlockReader(const TiffFile& file, const SampleFormat& format, const Blocks& blocks)
        : file_(file), format_(format), blocks_(blocks), planes_(format.isPlanar ? format.samples : 1),
          // Unlike a vector, calloc touches no memory for a block that turns out to have no data.
          data_(static_cast<std::uint8_t*>(std::calloc(planes_, blocks.size))) {
        if (!data_)
            throw std::bad_alloc();
    }

    void readInto(Image& image) {
        for (std::int64_t top = 0; top < image.height; top += blocks_.height)
            for (std::int64_t left = 0; left < image.width; left += blocks_.width)
                readBlock(image, static_cast<int>(left), static_cast<int>(top));
    }

private:
    void readBlock(Image& image, int left, int top) {
        const auto columns = std::min<std::int64_t>(blocks_.width, image.width - left);
        const auto rows = std::min<std::int64_t>(blocks_.height, image.height - top);
        checkProcessorTime();
        for (std::uint16_t plane = 0; plane < planes_; ++plane) {
            if (blocks_.size > maxBlockBytes)
                readPlaneByRows(top, static_cast<int>(rows), plane);
            else
                file_.check(readPlane(left, top, plane) >= static_cast<tmsize_t>(rows * blocks_.rowSize));
        }
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* row = growToRow(image, top + y);
            for (int x = 0; x < columns; ++x)
                setPixel(row, left + x, pixelAt(data_.get() + y * blocks_.rowSize, x));
        }
    }

    tmsize_t readPlane(int left, int top, std::uint16_t plane) {
        TIFF* tiff = file_.handle();
        std::uint8_t* target = data_.get() + plane * blocks_.size;
        const auto size = static_cast<tmsize_t>(blocks_.size);
        return blocks_.areTiles ? TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, left, top, 0, plane), target, size)
                                : TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, top, plane), target, size);
    }

    /// libtiff goes on decoding where the previous row ended, as long as the rows of each plane come in order.
    void readPlaneByRows(int top, int rows, std::uint16_t plane) {
        std::uint8_t* target = data_.get() + plane * blocks_.size;
        for (int y = 0; y < rows; ++y) {
            checkProcessorTime();
            file_.check(TIFFReadScanline(file_.handle(), target + y * blocks_.rowSize, top + y, plane) == 1);
        }
    }

    unsigned sampleAt(const std::uint8_t* row, std::size_t x, unsigned sample) const {
        const std::uint8_t* samples = format_.isPlanar ? row + sample * blocks_.size : row;
        const std::size_t index = format_.isPlanar ? x : x * format_.samples + sample;
        if (format_.bits <= 8)
            return packedSample(samples, index, format_.bits);
        std::uint16_t wide = 0;
        std::memcpy(&wide, samples + index * sizeof wide, sizeof wide);
        return wide;
    }

    std::uint8_t levelAt(const std::uint8_t* row, std::size_t x, unsigned sample) const {
        return scaleToByte(sampleAt(row, x, sample), (1u << format_.bits) - 1);
    }

    Pixel colourAt(const std::uint8_t* row, std::size_t x) const {
        if (format_.photometric == PHOTOMETRIC_PALETTE)
            return format_.palette[sampleAt(row, x, 0)];
        Pixel levels{};
        for (unsigned sample = 0; sample < levels.size() && sample < format_.colourSamples; ++sample)
            levels[sample] = levelAt(row, x, sample);
        switch (format_.photometric) {
        case PHOTOMETRIC_MINISBLACK: return {levels[0], levels[0], levels[0]};
        case PHOTOMETRIC_MINISWHITE: return inverted({levels[0], levels[0], levels[0]});
        case PHOTOMETRIC_SEPARATED: return colourOfInks(levels);
        default: return levels;
        }
    }

    Pixel pixelAt(const std::uint8_t* row, std::size_t x) const {
        Pixel pixel = colourAt(row, x);
        pixel[alphaChannel] = format_.alphaSample ? levelAt(row, x, *format_.alphaSample) : opaque;
        return format_.isPremultiplied ? unpremultiplied(pixel) : pixel;
    }

    const TiffFile& file_;
    const SampleFormat& format_;
    const Blocks& blocks_;
    unsigned planes_;
    Handle<std::uint8_t, std::free> data_;
};

/// For YCbCr, Lab and the like. Asking for the page's own orientation keeps the rows as they are stored. One block at a
/// time, each decoded once, leaves room for a look at the processor time between them: a row of tiles of 64 MiB each
/// would otherwise take seconds in one call.
void convertThroughLibtiff(const TiffFile& file, const Blocks& blocks, std::uint16_t orientation, Image& image) {
    static_assert(std::endian::native == std::endian::little, "libtiff puts red in the low byte of a word");
    growToRow(image, image.height - 1);
    auto* const words = reinterpret_cast<std::uint32_t*>(image.pixels.data());
    std::array<char, 1024> cause{};
    TIFFRGBAImage rgba{};
    file.check(TIFFRGBAImageOK(file.handle(), cause.data()) &&
               TIFFRGBAImageBegin(&rgba, file.handle(), /*stop=*/true, cause.data()));
    const Handle<TIFFRGBAImage, TIFFRGBAImageEnd> end(&rgba);
    rgba.req_orientation = orientation;
    std::vector<std::uint32_t> tile;
    for (int top = 0; top < image.height; top += static_cast<int>(blocks.height)) {
        const auto rows = static_cast<int>(std::min<std::int64_t>(blocks.height, image.height - top));
        for (int left = 0; left < image.width; left += static_cast<int>(blocks.width)) {
            checkProcessorTime();
            const auto columns = static_cast<int>(std::min<std::int64_t>(blocks.width, image.width - left));
            rgba.row_offset = top;
            rgba.col_offset = left;
            std::uint32_t* const first = words + static_cast<std::size_t>(top) * image.width + left;
            if (columns == image.width) {
                file.check(TIFFRGBAImageGet(&rgba, first, columns, rows));
                continue;
            }
            tile.resize(static_cast<std::size_t>(columns) * rows);
            file.check(TIFFRGBAImageGet(&rgba, tile.data(), columns, rows));
            for (int y = 0; y < rows; ++y)
                std::ranges::copy_n(tile.data() + static_cast<std::size_t>(y) * columns, columns,
                                    first + static_cast<std::size_t>(y) * image.width);
        }
    }
}

/// What turns a stored page upright: first the mirrorings, then the exchange of rows and columns.
struct Turn {
    std::uint16_t orientation;
    bool mirrorsX;
    bool mirrorsY;
    bool transposes;
};

constexpr Turn turns[] = {
    {ORIENTATION_TOPRIGHT, true, false, false}, {ORIENTATION_BOTRIGHT, true, true, false},
    {ORIENTATION_BOTLEFT, false, true, false},  {ORIENTATION_LEFTTOP, false, false, true},
    {ORIENTATION_RIGHTTOP, false, true, true},  {ORIENTATION_RIGHTBOT, true, true, true},
    {ORIENTATION_LEFTBOT, true, false, true},
};

Image turned(const Image& stored, const Turn& turn) {
    Image image = turn.transposes ? startImage(stored.height, stored.width, stored.hasAlpha)
                                  : startImage(stored.width, stored.height, stored.hasAlpha);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = growToRow(image, y);
        for (int x = 0; x < image.width; ++x) {
            const auto [across, down] = turn.transposes ? std::pair(y, x) : std::pair(x, y);
            const int storedX = turn.mirrorsX ? stored.width - 1 - across : across;
            const int storedY = turn.mirrorsY ? stored.height - 1 - down : down;
            setPixel(row, x, getPixel(&stored.pixels[storedY * rowSize(stored)], storedX));
        }
    }
    return image;
}

} // namespace

Image decodeTiff(ByteView bytes) {
    const TiffFile file(bytes);
    const SampleFormat format = readSampleFormat(file);
    Image image = startImage(file.field<std::uint32_t>(TIFFTAG_IMAGEWIDTH),
                             file.field<std::uint32_t>(TIFFTAG_IMAGELENGTH), format.alphaSample.has_value());
    const Blocks blocks = blocksOf(file, image);
    const bool isReadByLibtiff = format.colourSamples == 0;
    checkWork(file, blocks, bytes.size(), !blocks.areTiles && !isReadByLibtiff && !decodesWholeStrips(file));

    const auto orientation = file.field<std::uint16_t>(TIFFTAG_ORIENTATION);
    if (isReadByLibtiff)
        convertThroughLibtiff(file, blocks, orientation, image);
    else
        BlockReader(file, format, blocks).readInto(image);

    const Turn* turn = std::ranges::find(turns, orientation, &Turn::orientation);
    if (turn != std::end(turns))
        return turned(image, *turn);
    return image;
}

} // namespace lumetra
