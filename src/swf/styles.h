// The fill and line styles of shapes and morph shapes.
#pragma once

#include "swf/basic_records.h"

namespace lumetra::SwfLib {

// These numbers are the type bytes of the format: reading casts the byte to this enum and writing
// casts it back, so they can't be renumbered.
enum class FillType : std::uint8_t {
    Solid = 0x00,
    LinearGradient = 0x10,
    RadialGradient = 0x12,
    FocalGradient = 0x13,
    TiledBitmap = 0x40,
    ClippedBitmap = 0x41,
    TiledBitmapUnsmoothed = 0x42,
    ClippedBitmapUnsmoothed = 0x43,
};

// Names each type instead of testing a range, because 0x11 lies between two gradients and is no
// fill type.
constexpr bool isGradient(FillType type) {
    return type == FillType::LinearGradient || type == FillType::RadialGradient || type == FillType::FocalGradient;
}

// A range is enough here, as the four bitmap types run from 0x40 to 0x43 without a gap.
constexpr bool isBitmap(FillType type) {
    return type >= FillType::TiledBitmap && type <= FillType::ClippedBitmapUnsmoothed;
}

/// Authoring tools leave bitmap fills with this id behind; it names no character.
constexpr CharacterId noBitmapId = 0xFFFF;

// The type is const because the class of the record and the layout of its data depend on it. This
// also means that records can't be assigned to one another.
struct SwfFillRecord : SwfStruct {
    const FillType type;

    explicit SwfFillRecord(FillType type) : type(type) {}
    /// What follows the type byte.
    virtual void write(SwfOutputStream& out) const = 0;
};

// Adds nothing but a distinct type, so that the compiler keeps morph fills out of the list of a
// plain shape.
struct SwfFillStyle : SwfFillRecord {
    using SwfFillRecord::SwfFillRecord;
};

struct SwfSolidFillStyle final : SwfFillStyle {
    SwfColor color;

    explicit SwfSolidFillStyle(SwfColor color) : SwfFillStyle(FillType::Solid), color(color) {}
    // The type byte has already been consumed by the time this runs, so only the colour is left to
    // read.
    explicit SwfSolidFillStyle(SwfInputStream& in) : SwfSolidFillStyle(SwfColor::read(in)) {}
    void write(SwfOutputStream& out) const override { color.write(out); }
};

struct SwfGradientRecord {
    // Position along the gradient, from 0 at its start to 255 at its end.
    std::uint8_t ratio;
    SwfColor color;
};
using SwfGradientRecords = SwfVector<SwfGradientRecord>;

struct SwfGradientFillStyle final : SwfFillStyle {
    SwfMatrix matrix;
    // Stored in four bits, so only 0 to 15 can be written.
    std::uint8_t modes = 0; ///< How it spreads and interpolates.
    SwfGradientRecords gradient;
    std::uint16_t focalPoint = 0; ///< Only in a focal gradient.

    // Starts without any stops; the caller adds them to `gradient` afterwards, 15 at most.
    SwfGradientFillStyle(FillType type, const SwfMatrix& matrix) : SwfFillStyle(type), matrix(matrix) {}
    SwfGradientFillStyle(FillType type, SwfInputStream& in);
    void write(SwfOutputStream& out) const override;
};

struct SwfBitmapFillStyle final : SwfFillStyle {
    // May be `noBitmapId`, which is kept and written back unchanged.
    CharacterId bitmapId;
    SwfMatrix matrix;

    SwfBitmapFillStyle(FillType type, CharacterId bitmapId, const SwfMatrix& matrix)
        : SwfFillStyle(type), bitmapId(bitmapId), matrix(matrix) {}
    SwfBitmapFillStyle(FillType type, SwfInputStream& in);
    void write(SwfOutputStream& out) const override;
};

// The morph counterpart of `SwfFillStyle`: its records hold every value twice, for the start and
// the end of the morph.
struct SwfMorphFillStyle : SwfFillRecord {
    using SwfFillRecord::SwfFillRecord;
};

struct SwfMorphSolidFillStyle final : SwfMorphFillStyle {
    SwfColor startColor, endColor;

    SwfMorphSolidFillStyle(SwfColor start, SwfColor end)
        : SwfMorphFillStyle(FillType::Solid), startColor(start), endColor(end) {}
    // Braces fix the order of the two reads, so the start colour is taken first.
    explicit SwfMorphSolidFillStyle(SwfInputStream& in)
        : SwfMorphSolidFillStyle{SwfColor::read(in), SwfColor::read(in)} {}
    void write(SwfOutputStream& out) const override;
};

// Pairing the stops guarantees that both ends of the morph have the same number of them, which the
// single count in the data requires.
struct SwfMorphGradientRecord {
    SwfGradientRecord start, end;
};
using SwfMorphGradientRecords = SwfVector<SwfMorphGradientRecord>;

struct SwfMorphGradientFillStyle final : SwfMorphFillStyle {
    SwfMatrix startMatrix, endMatrix;
    std::uint8_t modes = 0;
    SwfMorphGradientRecords gradient;
    // One 32-bit value, twice the width of the plain gradient's focal point. It is written only
    // for a focal gradient.
    std::uint32_t focalPoints = 0;

    SwfMorphGradientFillStyle(FillType type, const SwfMatrix& start, const SwfMatrix& end)
        : SwfMorphFillStyle(type), startMatrix(start), endMatrix(end) {}
    SwfMorphGradientFillStyle(FillType type, SwfInputStream& in);
    void write(SwfOutputStream& out) const override;
};

struct SwfMorphBitmapFillStyle final : SwfMorphFillStyle {
    CharacterId bitmapId;
    SwfMatrix startMatrix, endMatrix;

    SwfMorphBitmapFillStyle(FillType type, CharacterId bitmapId, const SwfMatrix& start, const SwfMatrix& end)
        : SwfMorphFillStyle(type), bitmapId(bitmapId), startMatrix(start), endMatrix(end) {}
    SwfMorphBitmapFillStyle(FillType type, SwfInputStream& in);
    void write(SwfOutputStream& out) const override;
};

// The width is in twips, so 20 is one pixel. The field is wider than the 16 bits it is written in,
// and a value has to fit those by the time `write` runs.
struct SwfLineStyle {
    int width = 0;
    SwfColor color;

    // Braces make sure that the width is read before the colour.
    static SwfLineStyle read(SwfInputStream& in) { return {in.readU16(), SwfColor::read(in)}; }
    void write(SwfOutputStream& out) const;
};

struct SwfMorphLineStyle {
    int startWidth = 0, endWidth = 0;
    SwfColor startColor, endColor;

    static SwfMorphLineStyle read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

using SwfFillStyles = SwfPtrVector<SwfFillStyle>;
using SwfLineStyles = SwfVector<SwfLineStyle>;
using SwfMorphFillStyles = SwfPtrVector<SwfMorphFillStyle>;
using SwfMorphLineStyles = SwfVector<SwfMorphLineStyle>;

/// The two arrays that shape records select from, by index from 1.
template <class FillStyles, class LineStyles> struct SwfStyleArrays {
    // Fills are held by pointer because their classes differ, while lines have a single class and
    // are held by value. The order in each list matters, since shape records refer to styles by
    // position.
    FillStyles fillStyles;
    LineStyles lineStyles;

    // Takes the fills first and then the lines, adding to whatever is already there. The stream's
    // `extendedCounts` must be set beforehand.
    void read(SwfInputStream& in);
    /// Also sets the stream's index widths for the records that follow.
    void write(SwfOutputStream& out) const;
};
using SwfStyles = SwfStyleArrays<SwfFillStyles, SwfLineStyles>;
using SwfMorphStyles = SwfStyleArrays<SwfMorphFillStyles, SwfMorphLineStyles>;

// Also reports the count to the stream, so a caller need not do that again.
int readStyleCount(SwfInputStream& in);

} // namespace lumetra::SwfLib
