/*
 * Builds bitmaps byte by byte and checks what decodeDib and decodeImage make of them. The helpers
 * put headers in front of hand-written palettes, masks and pixel data. Each decodable DIB is also
 * cut at every shorter length, while bad headers must be refused with the expected cause.
 */
#include "image_samples.h"
#include "platform/image/bmp.h"

namespace lumetra {
namespace {

enum Compression { none, rle8, rle4, bitFields, jpeg };

// Writes 12 + 4 + 24 = 40 bytes whatever `size` claims, so a caller that passes 124 has to append
// the other 84 itself.
Bytes header(int width, int height, int bits, Compression compression, std::int64_t colours = 0, int size = 40) {
    return joined(
        {fields(4, {size, width, height}), fields(2, {1, bits}), fields(4, {compression, 0, 0, 0, colours, 0})});
}

// Little-endian order stores blue first: 0xFF0000 becomes the bytes 0, 0, 255, 0, which is red.
const Bytes redGreenBlue = fields(4, {0xFF0000, 0x00FF00, 0x0000FF});

TEST(Dib, Variants) {
    // Rows run from the bottom up unless the height is negative, and are padded to four bytes. In
    // the RLE8 case the run of nine finds one pixel left in its row and fills just that. The move
    // then goes two right and one up, and the pixels it passes over get index 0, red.
    const struct {
        const char* name;
        Bytes dib;
        Image expected;
    } cases[] = {
        {"core header", joined({fields(4, {12}), fields(2, {2, 1, 1, 1}), fields(3, {0xFF0000, 0xFF}), {0x80}}),
         imageOf(2, {blue, red})},
        {"index beyond the palette", joined({header(2, 2, 4, none, 3), redGreenBlue, fields(4, {0x01, 0x2F})}),
         imageOf(2, {blue, black, red, green})},
        {"top-down, 5 bits a colour", joined({header(1, -2, 16, none), fields(4, {0x7C00, 0x001F})}),
         imageOf(1, {red, blue})},
        {"masks after the header",
         joined({header(2, 1, 16, bitFields), fields(4, {0xF800, 0x07E0, 0x001F, 0x841007E0})}),
         imageOf(2, {green, {132, 130, 132, 255}})},
        {"needless palette, unused fourth byte", joined({header(1, 1, 32, none, 3), redGreenBlue, {3, 2, 1, 0}}),
         imageOf(1, {{1, 2, 3, 255}})},
        {"V5 with alpha",
         joined({header(1, 1, 32, bitFields, 0, 124),
                 fields(4, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}),
                 Bytes(68),
                 {1, 2, 3, 4}}),
         imageOf(1, {{1, 2, 3, 4}}, true)},
        {"RLE8: literal run, overlong run, move",
         joined({header(4, 3, 8, rle8, 3), redGreenBlue, {0, 3, 1, 2, 1, 0, 9, 2, 0, 0, 0, 2, 2, 1, 1, 1, 0, 1}}),
         imageOf(4, {red, red, green, red, red, red, red, red, green, blue, green, blue})},
        {"RLE4", joined({header(6, 1, 4, rle4, 3), redGreenBlue, {3, 0x12, 0, 3, 0x20, 0x10, 0, 1}}),
         imageOf(6, {green, blue, green, blue, red, green})},
    };
    for (const auto& [name, dib, expected] : cases) {
        SCOPED_TRACE(name);
        expectImage(decodeDib(dib), expected);
        expectTruncationNoticed(dib, decodeDib);
    }
}

// `bitsOffset` counts from the start of the file: 14 bytes here and a 40-byte header make 54.
Bytes bmpFile(int bitsOffset, const Bytes& dib) {
    return joined({{'B', 'M'}, fields(4, {0, 0, bitsOffset}), dib});
}

TEST(Bmp, TheBitsAreWhereTheFileHeaderSays) {
    expectImage(decodeImage(bmpFile(56, joined({header(1, 1, 24, none), {7, 7}, {255, 0, 0}}))), imageOf(1, {blue}));
    expectImage(decodeImage(bmpFile(0, joined({header(1, 1, 24, none), {255, 0, 0}}))), imageOf(1, {blue}));
}

TEST(Bmp, BadHeadersAreRefused) {
    // INT32_MIN has no positive counterpart in 32 bits, so this top-down height cannot simply be
    // negated.
    expectRefused(bmpFile(54, header(1, INT32_MIN, 24, none)), "over the size limit");
    expectRefused(bmpFile(54, header(-1, 1, 24, none)), "empty");
    expectRefused(bmpFile(54, header(8000, 8000, 8, rle8)), "truncated");
    expectRefused(bmpFile(0, header(1, 1, 8, none, UINT32_MAX)), "truncated");
    expectRefused(bmpFile(54, header(1, 1, 24, rle8)), "unsupported");
    expectRefused(bmpFile(54, header(1, 1, 0, jpeg)), "unsupported");
}

} // namespace
} // namespace lumetra
