// Where the glyphs of a text stand.
#pragma once

#include "platform/drawing/surface.h"
#include "wmf/text/font_library.h"

namespace lumetra::FlashLib {

struct TextSettings {
    libwmfparser::LogFont font;
    libwmfparser::TextAlignment alignment;
    int characterExtra = 0;
    double spaceExtra = 0;
};

/// In logical units, as if the text ran from left to right with y growing downwards.
struct TextLayout : GlyphRun {
    std::vector<double> advances;
    double emWidth = 0, emHeight = 0;
    drawing::Point reference; ///< The point that the text is aligned at.
    drawing::Point origin;    ///< Where the baseline begins.
    drawing::Box box;         ///< From the ascent to the descent.
    drawing::Matrix matrix;   ///< To the device.

    /// How far the text moves the current position, in logical coordinates.
    drawing::Point positionChange;

    void drawGlyphs(drawing::Surface& surface, drawing::Colour colour) const;
};

TextLayout layOutText(const libwmfparser::TextRun& run, const TextSettings& settings,
                      const drawing::Matrix& logicalToDevice, FontLibrary& fonts);

} // namespace lumetra::FlashLib
