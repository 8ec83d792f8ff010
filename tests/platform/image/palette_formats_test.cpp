/*
 * Covers PNG, GIF and PCX: palettes, transparency, frame placement, runs and bit planes, and files
 * that are slow to decode. PNG files come from libpng's simplified API, while GIF and PCX files
 * are assembled from bytes by small helpers. Files with a huge number of idle chunks or codes
 * check that the processor time limit takes effect inside a library call.
 */
#include "image_samples.h"

#include <png.h>

namespace lumetra {
namespace {

const Bytes fourColours = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

TEST(Png, ATranslucentPaletteEntryGivesAlpha) {
    // The two expected pixels double as the colour map, and the indexes 0 and 1 select them in
    // order.
    const Image expected = imageOf(2, {{10, 20, 30, 40}, red}, true);
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = 2,
                  .height = 1,
                  .format = PNG_FORMAT_RGBA_COLORMAP,
                  .colormap_entries = 2};
    const std::uint8_t indexes[] = {0, 1};
    // The room is not cut to the written size here, so zeros follow the end of the PNG and must
    // not disturb the decoding.
    Bytes file(256);
    std::size_t size = file.size();
    ASSERT_TRUE(png_image_write_to_memory(&png, file.data(), &size, false, indexes, 0, expected.pixels.data()));
    expectImage(decodeImage(file), expected);
}

TEST(Png, ProcessorTimeEndsAFileOfEmptyChunks) {
    png_image png{.version = PNG_IMAGE_VERSION, .width = 1, .height = 1, .format = PNG_FORMAT_GRAY};
    const std::uint8_t level = 7;
    Bytes file(256);
    std::size_t size = file.size();
    ASSERT_TRUE(png_image_write_to_memory(&png, file.data(), &size, false, &level, 0, nullptr));
    file.resize(size);
    // libpng reads them all within the call that asks for the first row.
    const Bytes emptyData = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    Bytes chunks;
    for (int i = 0; i < 2'000'000; ++i)
        append(chunks, emptyData);
    // The search finds the chunk's type, and its length field starts four bytes earlier. Inserting
    // there keeps the chunks whole and all the image data consecutive, as PNG requires.
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(asText(file).find("IDAT")) - 4, chunks.begin(),
                chunks.end());
    expectEndedByProcessorTime(file);
}

/// With four colours, of which blue is the background.
Bytes gifScreen(int width, int height) {
    // 0x81 announces a global palette of 2^(1 + 1) = 4 colours, and the 2 after it is the
    // background index.
    return joined({toBytes(asBytes("GIF89a")), fields(2, {width, height}), {0x81, 2, 0}, fourColours});
}

// The height is the number of indexes divided by `width`, which must go into it evenly. In
// `flags`, 0x80 announces a palette of the frame's own and 0x40 interlacing.
Bytes gifFrame(int left, int top, int width, const Bytes& indexes, std::uint8_t flags = 0, const Bytes& palette = {}) {
    // With 7-bit indexes each code is a byte, and a few of them need no compression.
    const Bytes codes = joined({{0x80}, indexes, {0x81}});
    return joined({{','},
                   fields(2, {left, top, width, std::ssize(indexes) / width}),
                   {flags},
                   palette,
                   fields(1, {7, std::ssize(codes)}),
                   codes,
                   {0}});
}

TEST(Gif, TheFirstFrameIsDrawnOnTheScreen) {
    const Bytes greenIsTransparent = {'!', 0xF9, 4, 1, 0, 0, 1, 0};
    const Bytes comment = {'!', 0xFE, 1, 'a', 1, 'b', 0};
    // In turn: pixels outside the frame take the background, and a second frame is ignored; with
    // transparency they are clear instead; an empty screen takes the frame's size, and index 9 is
    // beyond its palette, so black. The last is interlaced: rows arrive in the order 0, 4, 2, 1,
    // 3, so index 1, green, lands at the bottom.
    const std::pair<Bytes, Image> cases[] = {
        {joined({gifScreen(2, 2), gifFrame(1, 1, 1, {0}), gifFrame(0, 0, 1, {1})}),
         imageOf(2, {blue, blue, blue, red})},
        {joined({gifScreen(3, 1), greenIsTransparent, comment, gifFrame(1, 0, 2, {0, 1})}),
         imageOf(3, {{}, red, {0, 255, 0, 0}}, true)},
        {joined({gifScreen(0, 0), gifFrame(0, 0, 2, {1, 9}, 0x80, {0, 0, 0, 1, 2, 3})}),
         imageOf(2, {{1, 2, 3, 255}, black})},
        {joined({gifScreen(1, 5), gifFrame(0, 0, 1, {0, 1, 2, 3, 4}, 0x40)}),
         imageOf(1, {red, white, blue, black, green})},
    };
    for (const auto& [file, expected] : cases)
        expectImage(decodeImage(file), expected);

    expectRefused(joined({gifScreen(1, 1), {';'}}), "GIF");
    expectRefused(joined({gifScreen(65'535, 65'535), gifFrame(0, 0, 1, {0})}), "over the size limit");
}

TEST(Gif, ProcessorTimeEndsAFrameOfClearCodes) {
    // Each clear code empties giflib's table and draws nothing, and the reading of one row goes through all of them.
    Bytes blocks;
    for (int i = 0; i < 5'000; ++i)
        append(blocks, joined({{255}, Bytes(255, 0x80)}));
    // A last block with index 0 and the end code completes the single pixel after 5,000 * 255
    // clear codes.
    const Bytes frame = joined({{','}, fields(2, {0, 0, 1, 1}), {0, 7}, blocks, {2, 0, 0x81, 0}});
    expectEndedByProcessorTime(joined({gifScreen(1, 1), frame, {';'}}));
}

Bytes pcxFile(int width, int height, int bits, int planes, const Bytes& body) {
    // The bounds are inclusive and start at 5, so the far edge is the size plus 4. The 37 zeros
    // fill the 16-colour palette and one reserved byte, which puts `planes` at offset 65. Each
    // plane's row is given as one byte.
    Bytes file = joined({fields(1, {10, 5, 1, bits}), fields(2, {5, 5, width + 4, height + 4, 0, 0}), fourColours,
                         Bytes(37), fields(1, {planes}), fields(2, {1, 1})});
    file.resize(128);
    return joined({file, body});
}

TEST(Pcx, PlanesAndRuns) {
    // The first plane holds the lowest bit of each index: 0101 and 0011 give 0, 1, 2, 3. The run
    // 0xC2 writes the zero byte twice, across two planes; in the next file a run crosses from one
    // row to the next.
    expectImage(decodeImage(pcxFile(4, 1, 1, 4, {0x50, 0x30, 0xC2, 0})), imageOf(4, {red, green, blue, white}));
    expectImage(decodeImage(pcxFile(2, 2, 4, 1, {0xC2, 0x12})), imageOf(2, {green, blue, green, blue}));
    expectImage(decodeImage(pcxFile(1, 1, 8, 4, {1, 2, 3, 4})), imageOf(1, {{1, 2, 3, 4}}, true));
    // Three 4-bit pixels need two bytes, but the header allows one per row.
    expectRefused(pcxFile(3, 1, 4, 1, {0, 0}), "shorter");
    expectRefused(pcxFile(1, 1, 8, 2, {0, 0}), "unsupported");
}

} // namespace
} // namespace lumetra
