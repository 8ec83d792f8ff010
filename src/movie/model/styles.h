// The line and fill styles that primitives refer to.
#pragma once

#include "movie/model/color.h"
#include "movie/model/object.h"

#include <vector>

namespace lumetra {

class SWFBitmapGdiPlus;

struct SWFLineStyle {
    // Also widens the bounds that a primitive adds to its shape.
    Twips width = 0;
    SWFColor color;
};

// The common base through which primitives hold their fills; `type` tells which one it is before a
// cast with `as`.
struct SWFFillStyle : SWFClass {};

struct SWFSolidFillStyle final : SWFFillStyle {
    SWFColor color;

    explicit SWFSolidFillStyle(SWFColor color) : color(color) {}
    ClassCode type() const override { return ClassCode::SolidFillStyle; }
};

enum class BitmapFillKind { Tiled = 1, Clipped, TiledUnsmoothed, ClippedUnsmoothed };

struct SWFBitmapFillStyle final : SWFFillStyle {
    // Referred to and not owned, so the bitmap must outlive the use of the style.
    SWFBitmapGdiPlus& bitmap;
    BitmapFillKind kind;

    SWFBitmapFillStyle(SWFBitmapGdiPlus& bitmap, BitmapFillKind kind) : bitmap(bitmap), kind(kind) {}
    ClassCode type() const override { return ClassCode::BitmapFillStyle; }
};

enum class GradientType { Linear = 1, Radial };

struct SWFGradientFillStyle final : SWFFillStyle {
    // A ninth call of addEntry changes nothing and reports nothing.
    static constexpr std::size_t maxEntries = 8;

    GradientType gradientType;
    // Kept in the order of adding, with no sorting by ratio. Only addEntry holds to the limit, so
    // code that fills the list directly has to keep to it itself.
    SwfLib::SwfGradientRecords entries;

    explicit SWFGradientFillStyle(GradientType gradientType) : gradientType(gradientType) {}
    ClassCode type() const override { return ClassCode::GradientFillStyle; }

    /// Entries beyond `maxEntries` are dropped.
    void addEntry(SWFColor color, std::uint8_t ratio) {
        if (entries.size() < maxEntries)
            entries.push_back({ratio, color.toRecord()});
    }
};

} // namespace lumetra
