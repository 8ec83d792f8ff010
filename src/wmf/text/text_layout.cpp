/*
 * Lays out a run of text in logical units and draws its glyphs. Sizes come first, then the advance
 * of each glyph, then the box around the unturned text, placed by its alignment. Rotation is left
 * to a matrix that turns everything about the reference point, so the box and the origin stay
 * upright and must be drawn through that matrix.
 */
#include "wmf/text/text_layout.h"

#include <cmath>
#include <numeric>

namespace lumetra::FlashLib {
namespace {

using namespace libwmfparser;
using drawing::Matrix;
using Horizontal = TextAlignment::Horizontal;
using Vertical = TextAlignment::Vertical;

constexpr double defaultLinePixels = 16;
constexpr double symbolAverageWidth = 0.6;

double emHeightOf(const LogFont& font, const Typeface& typeface, const Matrix& logicalToDevice) {
    // A negative height gives the em directly, while a positive one is the height of a line. With
    // ascent 0.9 and descent 0.3, a height of 24 makes an em of 20.
    if (font.height < 0)
        return -font.height;
    // A height of 0 means 16 pixels, converted to logical units: 8 units at a scale of 2.
    const double lineHeight = font.height > 0 ? font.height : defaultLinePixels / std::abs(logicalToDevice.m11);
    return lineHeight / (typeface.ascent() + typeface.descent());
}

double emWidthOf(const LogFont& font, Typeface& typeface, double emHeight) {
    if (font.width == 0)
        return emHeight;
    const double average = font.symbolic ? symbolAverageWidth : typeface.averageWidth();
    // The font's width is that of an average character, so 10 with an average of 0.5 em makes an
    // em 20 wide.
    return average > 0 ? std::abs(font.width) / average : emHeight;
}

std::vector<double> advancesOf(const TextLayout& text, const TextRun& run, const TextSettings& settings) {
    // Advances that the run brings are used as they are, and the font supplies those for the
    // remaining glyphs.
    std::vector<double> advances(run.advances.begin(), run.advances.end());
    for (std::size_t i = advances.size(); i < text.glyphs.size(); ++i)
        advances.push_back(text.typeface->outline(text.glyphs[i]).advance * text.emWidth + settings.characterExtra +
                           (run.characters[i] == ' ' ? settings.spaceExtra : 0));
    return advances;
}

/// The box that holds the text when it is aligned at `position`.
Box TextExtent(const TextLayout& text, Point position, TextAlignment alignment) {
    const double lastWidth = text.typeface->outline(text.glyphs.back()).width * text.emWidth;
    // The last glyph may be wider than its advance, and the box must hold it. Advances of 5, 5 and
    // 5 with a last width of 7 make 17.
    const double width =
        std::accumulate(text.advances.begin(), text.advances.end() - 1, std::max(text.advances.back(), lastWidth));
    const double ascent = text.typeface->ascent() * text.emHeight;
    const double height = ascent + text.typeface->descent() * text.emHeight;

    // Moves the box so that `position` lies on the aligned edge. Centred at 100, a width of 40
    // covers 80 to 120.
    if (alignment.horizontal != Horizontal::Left)
        position.x -= alignment.horizontal == Horizontal::Centre ? width / 2 : width;
    if (alignment.vertical != Vertical::Top)
        position.y -= alignment.vertical == Vertical::Baseline ? ascent : height;
    return {position.x, position.y, position.x + width, position.y + height};
}

/// Turns by the escapement, and undoes the mirroring of a flipped axis, under which text stays readable.
Matrix orientationOf(const LogFont& font, const Matrix& logicalToDevice) {
    return Matrix::rotation(font.escapement) *
           Matrix::scaling(std::copysign(1, logicalToDevice.m00), std::copysign(1, logicalToDevice.m11));
}

// How far the current position moves along the line: forwards for left alignment, backwards for
// right, and not at all for centred text.
double positionAdvance(const TextLayout& text, Horizontal alignment) {
    if (alignment == Horizontal::Centre)
        return 0;
    const double length = std::accumulate(text.advances.begin(), text.advances.end(), 0.0);
    return alignment == Horizontal::Left ? length : -length;
}

} // namespace

TextLayout layOutText(const TextRun& run, const TextSettings& settings, const Matrix& logicalToDevice,
                      FontLibrary& fonts) {
    const LogFont& font = settings.font;
    TextLayout text{fonts.glyphsOf(run.characters, font)};
    // The order matters: the em width may fall back on the height, the advances need the em width,
    // the box needs the advances, and the origin needs the box.
    text.emHeight = emHeightOf(font, *text.typeface, logicalToDevice);
    text.emWidth = emWidthOf(font, *text.typeface, text.emHeight);
    text.advances = advancesOf(text, run, settings);
    text.reference = run.position;
    text.box = TextExtent(text, run.position, settings.alignment);
    text.origin = {text.box.left, text.box.top + text.typeface->ascent() * text.emHeight};

    const auto [x, y] = run.position;
    const Matrix orientation = orientationOf(font, logicalToDevice);
    // Read from right to left, it moves the reference point to zero, turns there and moves back,
    // so that point stays fixed.
    text.matrix = logicalToDevice * Matrix::translation(x, y) * orientation * Matrix::translation(-x, -y);
    // Turned like the text, but without the translations, because it is a distance.
    text.positionChange = orientation * Point{positionAdvance(text, settings.alignment.horizontal), 0};
    return text;
}

void TextLayout::drawGlyphs(drawing::Surface& surface, Colour colour) const {
    double x = origin.x;
    for (std::size_t i = 0; i < glyphs.size(); x += advances[i++]) {
        // Outlines are in ems. They are scaled to the font's size, moved to the pen's place on the
        // baseline, and then turned and mapped to the device.
        const Matrix placement = matrix * Matrix::translation(x, origin.y) * Matrix::scaling(emWidth, emHeight);
        surface.fillSmoothly(typeface->outline(glyphs[i]).path.transformed(placement), colour);
    }
}

} // namespace lumetra::FlashLib
