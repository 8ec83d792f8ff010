/*
 * Tests TIFF decoding with two kinds of file. tiffFile lays out a small one by hand, with any
 * tags, for orientation, extra samples, tiles and refusals; writtenTiff has libtiff write large
 * pages of zeros, for the processor time limit. The refusals also check that nothing reaches the
 * standard error stream, where libtiff prints its messages by default.
 */
#include "image_samples.h"
#include "platform/files.h"
#include "support/scratch_folder.h"

#include <functional>
#include <map>

#include <tiffio.h>

namespace lumetra {
namespace {

using Tags = std::map<int, std::int64_t>;

/// Uncompressed 8-bit grey, unless `tags` say otherwise. It has one block, or two that are the halves of `data`.
Bytes tiffFile(int width, int height, Tags tags, const Bytes& data, bool hasTwoBlocks = false) {
    // The block data comes straight after the 8-byte file header, and the directory after the
    // data.
    constexpr int dataOffset = 8;
    const bool isTiled = tags.contains(TIFFTAG_TILEWIDTH);
    const int offsetsTag = isTiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS;
    const int sizesTag = isTiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS;
    // With two blocks `data` must have an even length, as both are given the same size.
    const std::int64_t size = std::ssize(data) / (hasTwoBlocks ? 2 : 1);
    // Inserting leaves a tag that the caller has set as it is, which is how `tags` overrides these
    // defaults. The offsets and sizes hold two 16-bit numbers in one 4-byte value, the first
    // block's in the low half. For data of 6 bytes in two blocks, the sizes are 3 and 3 and the
    // offsets 8 and 11.
    tags.insert({{TIFFTAG_IMAGEWIDTH, width},
                 {TIFFTAG_IMAGELENGTH, height},
                 {TIFFTAG_BITSPERSAMPLE, 8},
                 {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK},
                 {offsetsTag, dataOffset | (dataOffset + size) << 16},
                 {sizesTag, size | size << 16}});
    Bytes file = joined({{'I', 'I', '*', 0}, fields(4, {dataOffset + std::ssize(data)}), data});
    append(file, fields(2, {std::ssize(tags)}));
    // The map yields the tags in ascending order, as a TIFF directory requires.
    for (const auto& [tag, value] : tags) {
        // A count of 1 makes the reader take the low half alone, so what was put in the high half
        // for a second block has no effect.
        const int count = hasTwoBlocks && (tag == offsetsTag || tag == sizesTag) ? 2 : 1;
        // Every value is written as SHORT, so it must fit 16 bits, as must each half of a pair.
        append(file, joined({fields(2, {tag, TIFF_SHORT}), fields(4, {count, value})}));
    }
    // Zero for the next directory's offset: this page is the last.
    return joined({file, fields(4, {0})});
}

Image greys(int width, const Bytes& levels) {
    std::vector<Pixel> pixels;
    for (const std::uint8_t level : levels)
        pixels.push_back({level, level, level, opaque});
    return imageOf(width, pixels);
}

TEST(Tiff, EveryOrientationIsTurnedUpright) {
    // What the same stored rows, 1 2 3 and 4 5 6, look like when upright, for orientations 1 to 8
    // in order. From ORIENTATION_LEFTTOP, 5, the sides are swapped, so these levels are read as
    // three rows of two.
    const Bytes upright[] = {{1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}, {6, 5, 4, 3, 2, 1}, {4, 5, 6, 1, 2, 3},
                             {1, 4, 2, 5, 3, 6}, {4, 1, 5, 2, 6, 3}, {6, 3, 5, 2, 4, 1}, {3, 6, 2, 5, 1, 4}};
    for (int orientation = ORIENTATION_TOPLEFT; const Bytes& levels : upright) {
        SCOPED_TRACE(orientation);
        const Tags tags = {{TIFFTAG_ORIENTATION, orientation}, {TIFFTAG_ROWSPERSTRIP, 1}};
        expectImage(decodeImage(tiffFile(3, 2, tags, upright[0], true)),
                    greys(orientation < ORIENTATION_LEFTTOP ? 3 : 2, levels));
        ++orientation;
    }
}

TEST(Tiff, AnExtraSampleIsWhatTheFileSays) {
    // The stored grey is 10 and the extra sample 51. Associated alpha means the grey was already
    // multiplied, so it is divided out again: 10 * 255 / 51 = 50. An unspecified sample is dropped
    // and the pixel is opaque.
    const std::pair<int, Image> cases[] = {
        {EXTRASAMPLE_UNASSALPHA, imageOf(2, {{10, 10, 10, 51}, white}, true)},
        {EXTRASAMPLE_ASSOCALPHA, imageOf(2, {{50, 50, 50, 51}, white}, true)},
        {EXTRASAMPLE_UNSPECIFIED, greys(2, {10, 255})},
    };
    for (const auto& [kind, expected] : cases) {
        Tags tags = {{TIFFTAG_SAMPLESPERPIXEL, 2}, {TIFFTAG_EXTRASAMPLES, kind}};
        expectImage(decodeImage(tiffFile(2, 1, tags, {10, 51, 255, 255})), expected);
        // Now each block is a plane, so the data is reordered to both greys first and then both
        // extra samples.
        tags[TIFFTAG_PLANARCONFIG] = PLANARCONFIG_SEPARATE;
        expectImage(decodeImage(tiffFile(2, 1, tags, {10, 255, 51, 255}, true)), expected);
    }
}

TEST(Tiff, TilesAreClippedToThePage) {
    // Two 16 x 16 tiles cover a page of 17 x 2. Each has one level in its first row and another in
    // the rest, so the page shows two rows of the first tile and a single column of the second.
    // Misplaced rows or padding would show up as a wrong level.
    const Bytes tiles = joined({Bytes(16, 1), Bytes(240, 2), Bytes(16, 3), Bytes(240, 4)});
    expectImage(decodeImage(tiffFile(17, 2, {{TIFFTAG_TILEWIDTH, 16}, {TIFFTAG_TILELENGTH, 16}}, tiles, true)),
                greys(17, joined({Bytes(16, 1), {3}, Bytes(16, 2), {4}})));
}

/// Zeros, written by libtiff in one strip, or in the tiles or strips that `setUp` asks for.
Bytes writtenTiff(int width, int height, const std::function<void(TIFF*)>& setUp) {
    const ScratchFolder folder;
    const std::string path = folder / "page.tif";
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    setUp(tiff);
    // Asked after `setUp`, since setting the tile tags is what makes the file tiled.
    if (TIFFIsTiled(tiff)) {
        // One zeroed tile serves for all. libtiff takes a pointer to non-const data, hence the
        // cast below.
        const Bytes tile(TIFFTileSize64(tiff));
        for (std::uint32_t i = 0; i < TIFFNumberOfTiles(tiff); ++i)
            TIFFWriteEncodedTile(tiff, i, const_cast<std::uint8_t*>(tile.data()), std::ssize(tile));
    } else {
        if (!TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &height))
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
        Bytes row(TIFFScanlineSize64(tiff));
        for (int y = 0; y < height; ++y)
            TIFFWriteScanline(tiff, row.data(), y, 0);
    }
    // Closing writes out what is still buffered and the directory, so the file can be read only
    // after this.
    TIFFClose(tiff);
    return readFile(path).value();
}

TEST(Tiff, ProcessorTimeEndsAPageBetweenItsRows) {
    // 72 MB in one strip, which is therefore read a row at a time.
    const Bytes greys = writtenTiff(6000, 6000, [](TIFF* tiff) {
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    });
    expectEndedByProcessorTime(greys);
    // Without the short deadline the same file decodes, which shows that the time was what ended
    // it above.
    expectImage(decodeImage(ByteView(greys)), filledImage(6000, 6000, black));

    // libtiff converts these colours, a block at a time: strips, or tiles of which a row is all of the page. The time
    // left to the second runs out after the page is set up, and CIELab takes long to convert.
    const auto colours = [](std::uint16_t photometric, std::uint32_t tileWidth, std::uint32_t blockHeight) {
        // Captures by copy, because the returned function is called after this one's parameters
        // are gone.
        return [=](TIFF* tiff) {
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
            // Full chroma resolution. Unless told otherwise, TIFF takes YCbCr as subsampled 2 x 2,
            // which packs the samples differently.
            TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 1, 1);
            if (tileWidth == 0) {
                TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, blockHeight);
            } else {
                TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tileWidth);
                TIFFSetField(tiff, TIFFTAG_TILELENGTH, blockHeight);
            }
        };
    };
    expectEndedByProcessorTime(writtenTiff(4000, 4000, colours(PHOTOMETRIC_YCBCR, 0, 16)));
    expectEndedByProcessorTime(writtenTiff(16'000, 1024, colours(PHOTOMETRIC_CIELAB, 1024, 1024)),
                               std::chrono::milliseconds(100));
}

TEST(Tiff, BadFilesAreRefusedQuietly) {
    testing::internal::CaptureStderr();
    expectRefused(tiffFile(9000, 9000, {}, {0}), "over the size limit");
    // The page is a single pixel, but its tile has 2^30, so the block's size is limited too and
    // not just the page's.
    expectRefused(tiffFile(1, 1, {{TIFFTAG_TILEWIDTH, 32768}, {TIFFTAG_TILELENGTH, 32768}}, {0}),
                  "over the size limit");
    // libtiff would convert this strip of 96 MB in one call.
    const Tags colours = {
        {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR}, {TIFFTAG_SAMPLESPERPIXEL, 3}, {TIFFTAG_COMPRESSION, COMPRESSION_LZW}};
    // No subsampling is given, so 2 x 2 applies and a pixel takes 1.5 bytes on average: 8000 *
    // 8000 * 1.5 is the 96 MB. The page alone is within the pixel limit.
    expectRefused(tiffFile(8000, 8000, colours, {0}), "over the size limit");
    // libjpeg would read all the scans of this one in one call.
    const Tags scans = {
        {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB}, {TIFFTAG_SAMPLESPERPIXEL, 3}, {TIFFTAG_COMPRESSION, COMPRESSION_JPEG}};
    expectRefused(tiffFile(6000, 6000, scans, {0}), "over the size limit");
    expectRefused(tiffFile(1, 1, {{TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP}}, {0}), "unsupported");
    // 800 pixels of one bit are 100 bytes a row, so the page needs 80,000 bytes once unpacked. Two
    // bytes of data cannot supply them in any of these compressions.
    for (const int compression : {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_PACKBITS, COMPRESSION_CCITTFAX4})
        expectRefused(tiffFile(800, 800, {{TIFFTAG_COMPRESSION, compression}, {TIFFTAG_BITSPERSAMPLE, 1}}, {0x80, 0}),
                      "cannot be read");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace lumetra
