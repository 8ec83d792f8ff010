/*
 * Writes outline edges as shape records and computes the matrices that lay bitmaps and gradients
 * over a primitive. OutlineWriter remembers where the pen is and moves it only when an edge starts
 * elsewhere, so joined edges follow each other directly. The matrices combine a base placement
 * with the primitive's own fill transform.
 */
#include "movie/writer/outline_records.h"

namespace lumetra {
namespace {

using namespace SwfLib;

/// The side, in twips, of the square about the origin in which a gradient is defined.
constexpr float gradientSquare = 32768;

} // namespace

void OutlineWriter::moveTo(SwfPoint point) {
    if (!pen_ && styles_)
        records_.push_back(SwfStyleChange{point, styles_->fill0, styles_->fill1, styles_->line});
    else
        records_.push_back(SwfStyleChange{.moveTo = point});
    pen_ = point;
}

void OutlineWriter::write(const Edge& edge, int pieces) {
    if (!continuesWith(edge))
        moveTo(edge.start);
    // An edge in one piece is not charged here; one split into 4 is charged for 4 records.
    if (pieces > 1)
        memory_.add(pieces * shapeRecordBytes);
    appendEdge(records_, edge, pieces);
    pen_ = edge.end;
}

FillType gradientFillType(GradientType type) {
    return type == GradientType::Linear ? FillType::LinearGradient : FillType::RadialGradient;
}

SwfMatrix bitmapFillMatrix(const SWFPrimitive& primitive) {
    const SwfPoint corner{saturate(primitive.bounds.x), saturate(primitive.bounds.y)};
    return composeRecord({.scaleX = twipsPerPixel, .scaleY = twipsPerPixel, .move = corner}, primitive.fillTransform);
}

SwfMatrix gradientFillMatrix(const SWFPrimitive& primitive) {
    const Bounds& box = primitive.bounds;
    // A box 16384 wide gives a scale of 0.5, so the square's sides at -16384 and 16384 land 8192
    // either side of the box's centre.
    return composeRecord(
        {.scaleX = box.width / gradientSquare, .scaleY = box.height / gradientSquare, .move = box.centre()},
        primitive.fillTransform);
}

} // namespace lumetra
