// The values that metafile records hand to a playback target. Coordinates are logical units.
#pragma once

#include "platform/drawing/surface.h"

#include <string>

namespace lumetra::libwmfparser {

using drawing::Box;
using drawing::Colour;
using drawing::Point;

enum class BackgroundMode : std::uint16_t { Transparent = 1, Opaque = 2 };
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };
enum class BrushStyle : std::uint16_t { Solid, Hollow, Hatched, Pattern };
enum class Hatch : std::uint16_t { Horizontal, Vertical, DownDiagonal, UpDiagonal, Cross, DiagonalCross };
enum class FontFamily { Any, Roman, Swiss, Modern };

using LogPalette = std::vector<Colour>;

struct ColourRef {
    Colour rgb;
    std::optional<std::uint16_t> paletteIndex; ///< Holds over `rgb` while a palette has that entry.

    Colour in(std::span<const Colour> palette) const {
        return paletteIndex && *paletteIndex < palette.size() ? palette[*paletteIndex] : rgb;
    }
};

struct LogPen {
    PenStyle style = PenStyle::Solid;
    double width = 0;
    ColourRef colour{drawing::black};
    drawing::LineCap cap = drawing::LineCap::Round;
    drawing::LineJoin join = drawing::LineJoin::Round;
};

struct LogBrush {
    BrushStyle style = BrushStyle::Solid;
    ColourRef colour{drawing::white};
    Hatch hatch = Hatch::Horizontal;
};

struct LogFont {
    int height = 0;     ///< Of a line when positive, of the em square when negative; 0 is the default size.
    int width = 0;      ///< Of an average character; 0 keeps the font's proportions.
    int escapement = 0; ///< Whole degrees, counterclockwise.
    int weight = 0;     ///< 400 is regular and 700 bold.
    bool italic = false, underline = false, strikeOut = false;
    bool symbolic = false; ///< Its texts are in the Symbol character set.
    FontFamily family = FontFamily::Any;
    std::string face; ///< UTF-8.
};

struct TextAlignment {
    enum class Horizontal { Left, Centre, Right };
    enum class Vertical { Top, Baseline, Bottom };

    Horizontal horizontal = Horizontal::Left;
    Vertical vertical = Vertical::Top;
    bool usesCurrentPosition = false;
};

struct TextRun {
    Point position;
    std::string_view characters;
    std::vector<int> advances; ///< A character without one advances by its own width.
    std::optional<Box> opaqueBox, clipBox;
};

/// An ellipse from where it meets the ray through `start`, counterclockwise to the ray through `end`.
struct EllipticArc {
    Box box;
    Point start, end;
};

/// Not yet decoded, since only one of the playback targets needs most bitmaps.
struct PackedBitmap {
    enum class Format { DeviceIndependent, DeviceDependent };

    Format format;
    ByteView header;
    ByteView bits;               ///< Only of a device-dependent bitmap; the other kind's follow its header.
    std::optional<int> bandRows; ///< Set when the record holds only so many of the header's rows.
    bool usesPalette = false;    ///< Its colour table holds indexes into the selected palette.
};

struct Blit {
    drawing::RasterOp op;
    Box destination;
    Box source; ///< In pixels.
    PackedBitmap bitmap;
    bool sourceFollowsRowOrder = false; ///< `source` counts from the bottom in a bitmap that is stored bottom-up.
};

} // namespace lumetra::libwmfparser
