// The vector picture of a metafile: paths and texts in drawing order, in pixels of the output.
#pragma once

#include "wmf/text/text_layout.h"

#include <deque>
#include <variant>

namespace lumetra::FlashLib {

/// The nearest whole number, a half going down.
double roundHalfDown(double value);

struct FlBitmap {
    Image image;                          ///< Premultiplied.
    std::vector<drawing::Colour> palette; ///< 256 colours at most; may be empty.
};

struct FlLineStyle {
    drawing::Colour colour;
    double width = 0;
};

struct FlFillStyleSolid {
    drawing::Colour colour;
};

struct FlFillStyleBitmap {
    enum class Mode { Fitted, Tiled };

    Mode mode;
    drawing::Matrix matrix;
    std::shared_ptr<const FlBitmap> bitmap;
};

using FlFillStyle = std::variant<FlFillStyleSolid, FlFillStyleBitmap>;

/// Filled by the even-odd rule.
struct FlPath {
    drawing::Path outline;
    std::optional<FlLineStyle> line;
    std::optional<FlFillStyle> fill;
};

struct FlFont {
    std::string face;
    bool bold = false, italic = false;
};

struct FlText {
    struct Background {
        drawing::Box box;
        drawing::Colour colour;
    };

    FlFont font;
    TextLayout layout;
    TextLayout gdiLayout; ///< Stands for the text in comparisons: a slightly different font is no reason for a bitmap.
    drawing::Colour colour;
    std::optional<Background> background;
};

using FlGraphicObj = std::variant<FlPath, FlText>;
using FlGraphics = std::deque<FlGraphicObj>;

/// One rectangle filled with the picture.
FlGraphics SgReplaceByRaster(Image picture);

/// Draws the graphics for comparison with the picture of the whole metafile.
void drawGraphics(const FlGraphics& graphics, drawing::Surface& surface);

} // namespace lumetra::FlashLib
