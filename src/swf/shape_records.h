// The records that draw an outline: style changes, straight edges and curved edges.
#pragma once

#include "swf/styles.h"

#include <functional>
#include <optional>
#include <variant>

namespace lumetra::SwfLib {

/// The range of an edge's deltas. Whoever builds a longer edge splits it.
constexpr std::int32_t minEdgeDelta = -0x10000;
constexpr std::int32_t maxEdgeDelta = 0xFFFF;

struct SwfPoint {
    std::int32_t x = 0, y = 0;

    bool operator==(const SwfPoint&) const = default;
};

/// An index counts from 1, into `newStyles` when there are any; 0 selects no style.
struct SwfStyleChange {
    std::optional<SwfPoint> moveTo;
    std::optional<int> fillStyle0, fillStyle1, lineStyle;
    std::unique_ptr<SwfStyles> newStyles;

    void write(SwfOutputStream& out) const;
};

struct SwfLine {
    std::int32_t dx = 0, dy = 0;

    static SwfLine read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

struct SwfCurve {
    std::int32_t controlDx = 0, controlDy = 0, anchorDx = 0, anchorDy = 0;

    static SwfCurve read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

using SwfShapeRecord = std::variant<SwfLine, SwfCurve, SwfStyleChange>;

/// What a record takes at most, in a list that has grown ahead of it and in the movie.
constexpr double shapeRecordBytes = 2.5 * sizeof(SwfShapeRecord);

bool bringsNewStyles(const SwfShapeRecord& record);

/// The records of one shape, without the end record.
struct SwfShapeRecords : SwfVector<SwfShapeRecord> {
    using StyleReader = std::function<void(SwfStyles&)>;

    void read(SwfInputStream& in);
    /// For a shape whose new styles have a layout of their own.
    void read(SwfInputStream& in, const StyleReader& readNewStyles);
    /// With the index widths that the stream holds.
    void write(SwfOutputStream& out) const;
};

/// The glyphs of a font.
using SwfShapes = SwfVector<SwfShapeRecords>;

} // namespace lumetra::SwfLib
