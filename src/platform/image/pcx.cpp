/*
 * Turns a PCX file into an Image in steps that must keep their order. The header is read and
 * checked first, then the palette is chosen, which may cut bytes off the end of the body, and only
 * then are rows expanded from what is left. Each row is expanded whole, one plane after another,
 * into a buffer from which its pixels are put together, either as direct colour or as indexes into
 * the palette.
 */
#include "platform/image/decoders.h"
#include "platform/image/image_input.h"
#include "platform/image/pixels.h"

namespace lumetra {
namespace {

constexpr std::size_t headerSize = 128;
constexpr std::size_t headerColoursSize = 16 * 3;
constexpr std::size_t trailingColoursSize = 256 * 3;
constexpr std::uint8_t trailingColoursMark = 0x0C;
constexpr std::uint8_t versionWithoutPalette = 3;
constexpr std::uint16_t greyPaletteKind = 2;
// A byte from here up starts a run and its low six bits give the length, so 0xC5 0x07 stands for
// five bytes of 7, and no run exceeds 63.
constexpr std::uint8_t runMark = 0xC0;

constexpr std::uint8_t blackAndWhite[] = {0, 0, 0, 255, 255, 255};
constexpr std::uint8_t egaColours[headerColoursSize] = {
    0,  0,  0,  0,  0,  170, 0,  170, 0,  0,  170, 170, 170, 0,  0,  170, 0,  170, 170, 85,  0,  170, 170, 170,
    85, 85, 85, 85, 85, 255, 85, 255, 85, 85, 255, 255, 255, 85, 85, 255, 85, 255, 255, 255, 85, 255, 255, 255};

struct PcxHeader {
    std::uint8_t version = 0;
    bool hasRuns = false;
    unsigned bits = 0;
    int width = 0;
    int height = 0;
    ByteView colours;
    unsigned planes = 0;
    // Bytes that one plane takes in a row. There may be more than the width needs, and the surplus
    // is read but not turned into pixels.
    std::size_t planeSize = 0;
    bool isGrey = false;

    unsigned depth() const { return bits * planes; }
    bool isTrueColour() const { return bits == 8 && (planes == 3 || planes == 4); }
};

PcxHeader readHeader(ImageInput fields) {
    PcxHeader header;
    fields.skip(1); // signature
    header.version = fields.readU8();
    header.hasRuns = fields.readU8() != 0;
    header.bits = fields.readU8();
    const int left = fields.readU16();
    const int top = fields.readU16();
    // Both edges belong to the image, so columns 0 to 319 make a width of 320.
    header.width = fields.readU16() - left + 1;
    header.height = fields.readU16() - top + 1;
    fields.skip(4); // resolution
    header.colours = fields.read(headerColoursSize);
    fields.skip(1); // reserved
    header.planes = fields.readU8();
    header.planeSize = fields.readU16();
    header.isGrey = fields.readU16() == greyPaletteKind;

    // What passes has either 8-bit samples in 3 or 4 planes, or an index of at most 8 bits, which
    // fits the 256 entries of a Palette.
    if (!isPackedDepth(header.bits) || header.planes == 0 || (header.depth() > 8 && !header.isTrueColour()))
        throw ImageError("The PCX image has an unsupported depth");
    // Keeps x within its plane in trueColourAt and indexAt: 40 bytes of 1-bit samples hold 320
    // pixels, so a width of 321 is refused.
    if (header.width > static_cast<int>(header.planeSize * 8 / header.bits))
        throw ImageError("The rows of the PCX image are shorter than its width");
    return header;
}

Palette headerPalette(const PcxHeader& header) {
    const bool isStated = header.version != versionWithoutPalette;
    if (header.depth() > 1)
        return paletteOf(isStated ? header.colours : egaColours);
    // Writers of monochrome files often leave the palette blank.
    const Palette stated = paletteOf(header.colours);
    return isStated && stated[0] != stated[1] ? stated : paletteOf(blackAndWhite);
}

/// Cuts the 256 colours off the end of `body`.
Palette takeTrailingPalette(const PcxHeader& header, ByteView& body) {
    // The strict comparison leaves room for the mark in front of the 768 colour bytes.
    if (body.size() > trailingColoursSize && body.last(trailingColoursSize + 1)[0] == trailingColoursMark) {
        const Palette palette = paletteOf(body.last(trailingColoursSize));
        body = body.first(body.size() - trailingColoursSize - 1);
        return palette;
    }
    if (!header.isGrey)
        throw ImageError("The PCX image lacks its palette");
    Palette greys;
    for (std::uint8_t level = 0; Pixel & grey : greys) {
        grey = {level, level, level, opaque};
        ++level;
    }
    return greys;
}

/// Expands runs, which may carry on from one row into the next.
class RowReader {
public:
    RowReader(ByteView body, bool hasRuns) : input_(body), hasRuns_(hasRuns) {}

    void read(Bytes& row) {
        for (std::uint8_t& byte : row) {
            // This is a loop because 0xC0 starts a run of no bytes, after which another has to be
            // read.
            while (repeats_ == 0)
                readRun();
            byte = value_;
            --repeats_;
        }
    }

private:
    void readRun() {
        value_ = input_.readU8();
        repeats_ = 1;
        if (hasRuns_ && value_ >= runMark) {
            repeats_ = value_ - runMark;
            value_ = input_.readU8();
        }
    }

    ImageInput input_;
    bool hasRuns_;
    std::uint8_t value_ = 0;
    int repeats_ = 0;
};

Pixel trueColourAt(const PcxHeader& header, const Bytes& planes, std::size_t x) {
    Pixel pixel{0, 0, 0, opaque};
    for (unsigned plane = 0; plane < header.planes; ++plane)
        pixel[plane] = planes[plane * header.planeSize + x];
    return pixel;
}

unsigned indexAt(const PcxHeader& header, const Bytes& planes, std::size_t x) {
    unsigned index = 0;
    // Plane 0 gives the lowest bits: four 1-bit planes that hold 1, 0, 1, 0 make index 5.
    for (unsigned plane = 0; plane < header.planes; ++plane)
        index |= packedSample(&planes[plane * header.planeSize], x, header.bits) << (plane * header.bits);
    return index;
}

} // namespace

Image decodePcx(ByteView file) {
    ImageInput input(file);
    const PcxHeader header = readHeader(ImageInput(input.read(headerSize)));
    Image image = startImage(header.width, header.height, header.isTrueColour() && header.planes > alphaChannel);
    ByteView body = input.rest();
    // The header has room for 16 colours, which is enough for indexes of up to 4 bits.
    const bool hasManyColours = header.depth() > 4 && !header.isTrueColour();
    const Palette palette = hasManyColours ? takeTrailingPalette(header, body) : headerPalette(header);

    RowReader reader(body, header.hasRuns);
    Bytes planes(header.planeSize * header.planes);
    for (int y = 0; y < header.height; ++y) {
        reader.read(planes);
        std::uint8_t* row = growToRow(image, y);
        for (int x = 0; x < header.width; ++x)
            setPixel(row, x,
                     header.isTrueColour() ? trueColourAt(header, planes, x) : palette[indexAt(header, planes, x)]);
    }
    return image;
}

} // namespace lumetra
