// Metafiles put together record by record.
#pragma once

#include "platform/image/pixels.h"
#include "wmf/parser/record_codes.h"
#include "wmf/renderer.h"

namespace lumetra {

using enum libwmfparser::RecordCode;

/// Each value is one 16-bit word.
using WordList = std::vector<int>;

inline WordList operator+(WordList a, const WordList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The size counts the whole record in words, its own two and the code included, so use(1) becomes
// {4, 0, SelectObject, 1}.
inline WordList record(libwmfparser::RecordCode code, const WordList& parameters = {}) {
    const int size = static_cast<int>(parameters.size()) + 3;
    return WordList{size, size >> 16, static_cast<int>(code)} + parameters;
}

inline WordList repeated(const WordList& words, int count) {
    WordList all;
    while (count-- > 0)
        all = std::move(all) + words;
    return all;
}

// Pads an odd length with a zero byte before the view is taken, since resizing may move the text.
// "Arial" fills three words, the first 0x7241, and the padding also ends the name; a face of even
// length would get no terminating zero.
inline WordList packed(std::string text) {
    text.resize((text.size() + 1) / 2 * 2);
    const ByteView bytes = asBytes(text);
    WordList words;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        words.push_back(bytes[i] | bytes[i + 1] << 8);
    return words;
}

// Writes the low byte first and drops what lies above 16 bits. Negative coordinates and the
// unmasked colours of dib rely on that: -9 becomes F7 FF.
inline Bytes bytesOf(const WordList& words) {
    Bytes bytes;
    for (const int word : words)
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)});
    return bytes;
}

// Nine words, as the second one says. The fields for file size, object count and largest record
// stay 0 whatever records follow.
inline const WordList standardHeader = {1, 9, 0x300, 0, 0, 0, 0, 0, 0};

/// Placeable; by default 100 by 100 units of one pixel.
inline Bytes metafile(const WordList& records, const WordList& bounds = {0, 0, 100, 100}, int unitsPerInch = 96) {
    return bytesOf(WordList{0xCDD7, 0x9AC6, 0} + bounds + WordList{unitsPerInch, 0, 0, 0} + standardHeader + records +
                   record(EndOfFile));
}

inline WmfSwfRenderer loaded(const Bytes& file) {
    WmfSwfRenderer renderer;
    renderer.load(file);
    return renderer;
}

// Colours are 0xRRGGBB.
constexpr int black = 0, white = 0xFFFFFF, red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, nothing = -1;

// A partly transparent pixel gives its plain colour; a test of coverage must read the alpha
// itself.
inline int colourAt(const Image& image, int x, int y) {
    const auto [r, g, b, a] = getPixel(image.pixels.data(), y * image.width + x);
    return a == 0 ? nothing : r << 16 | g << 8 | b;
}

// Red is the low byte of the first word and green its high byte: 0x123456 becomes {0x3412, 0x56}.
inline WordList colourRef(int rgb) {
    return {rgb >> 16 | (rgb & 0xFF00), rgb & 0xFF};
}

// Slots go by order of creation, the lowest free one first, so an object added earlier in a list
// shifts the numbers after it.
inline WordList use(int slot) {
    return record(SelectObject, {slot});
}

constexpr int solidPen = 0, dashedPen = 1, nullPen = 5;

inline WordList pen(int style, int width = 0, int rgb = black) {
    return record(CreatePenIndirect, WordList{style, width, 0} + colourRef(rgb));
}

constexpr int hollowBrush = 1, hatchedBrush = 2;

inline WordList brush(int rgb, int style = 0, int hatch = 0) {
    return record(CreateBrushIndirect, WordList{style} + colourRef(rgb) + WordList{hatch});
}

// The escapement is in tenths of a degree. A negative height sets the em, a positive one the
// height of the line.
inline WordList font(int height, const std::string& face = "Arial", int weight = 400, int escapement = 0) {
    return record(CreateFontIndirect, WordList{height, 0, escapement, 0, weight, 0, 0, 0, 0} + packed(face));
}

/// Takes slots 0 and 1.
inline WordList fillOnly(int rgb) {
    // The numbers are fixed, so this has to come before other objects are created; the next one
    // then gets slot 2.
    return pen(nullPen) + use(0) + brush(rgb) + use(1);
}

// Parameters stand in the reverse order of the drawing call, y before x, as in most records the
// tests write out by hand.
inline WordList rectangle(int left, int top, int right, int bottom) {
    return record(Rectangle, {bottom, right, top, left});
}

// The count is that of the text without its padding.
inline WordList textOut(int x, int y, const std::string& text) {
    return record(TextOut, WordList{static_cast<int>(text.size())} + packed(text) + WordList{y, x});
}

constexpr int jpegFile = 4, pngFile = 5;

// Twenty words make the 40 bytes. The height has its upper word filled in, so a negative one keeps
// its sign; the width must be below 65,536.
inline WordList dibHeader(int width, int height, int bitCount, int compression = 0, int colours = 0) {
    return {40, 0, width, 0, height, height >> 16, 1, bitCount, compression, 0, 0, 0, 0, 0, 0, 0, colours, 0, 0, 0};
}

/// Two pixels wide, given row by row as they are stored: the bottom one first.
inline WordList dib(const std::vector<int>& pixels) {
    WordList words = dibHeader(2, static_cast<int>(pixels.size()) / 2, 32);
    for (const int rgb : pixels)
        words = words + WordList{rgb, rgb >> 16};
    return words;
}

// Upper words of the raster operations; the records put 0 in the lower word.
constexpr int sourceCopy = 0xCC, sourceAnd = 0x88, sourcePaint = 0xEE;

/// Stretches the two by two pixels of the bitmap over a box.
inline WordList stretchDib(const WordList& bitmap, int x, int y, int width, int height, int op = sourceCopy) {
    return record(StretchDIB, WordList{0, op, 0, 2, 2, 0, 0, height, width, y, x} + bitmap);
}

/// Each of the ways to put a device-independent bitmap of two by two pixels into the top left corner.
inline std::vector<WordList> everyUseOf(const WordList& bitmap) {
    // The brush needs slot 0 to be free. Its rectangle starts at -9 to keep the default pen's
    // outline away from the corner pixels.
    return {stretchDib(bitmap, 0, 0, 2, 2), record(DibBitBlt, WordList{0, sourceCopy, 0, 0, 2, 2, 0, 0} + bitmap),
            record(DibStretchBlt, WordList{0, sourceCopy, 2, 2, 0, 0, 2, 2, 0, 0} + bitmap),
            record(SetDIBitsToDevice, WordList{0, 2, 0, 0, 0, 2, 2, 0, 0} + bitmap),
            record(DibCreatePatternBrush, WordList{5, 0} + bitmap) + use(0) + rectangle(-9, -9, 9, 9)};
}

} // namespace lumetra
