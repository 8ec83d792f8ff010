// What shapes and morphs share: the records of an outline, and the types and matrices of fills.
#pragma once

#include "movie/model/shapes.h"
#include "platform/budget.h"

namespace lumetra {

/// Positions in a shape's style arrays, from 1; 0 is no style.
struct StyleIndexes {
    int line = 0, fill0 = 0, fill1 = 0;
};

/// Appends the edges of one primitive to a shape's records.
class OutlineWriter {
public:
    OutlineWriter(SwfLib::SwfShapeRecords& records, std::optional<StyleIndexes> styles, HeldMemory& memory)
        : records_(records), styles_(styles), memory_(memory) {}

    bool continuesWith(const Edge& edge) const { return edge.start == pen_; }
    /// The first move also selects the styles.
    void moveTo(SwfPoint point);
    void write(const Edge& edge, int pieces);

private:
    SwfLib::SwfShapeRecords& records_;
    std::optional<StyleIndexes> styles_;
    HeldMemory& memory_;
    std::optional<SwfPoint> pen_;
};

SwfLib::FillType gradientFillType(GradientType type);

/// Puts the bitmap's corner at the primitive's, one pixel to a pixel.
SwfLib::SwfMatrix bitmapFillMatrix(const SWFPrimitive& primitive);

/// Stretches the gradient over the primitive's bounds.
SwfLib::SwfMatrix gradientFillMatrix(const SWFPrimitive& primitive);

} // namespace lumetra
