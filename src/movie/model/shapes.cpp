/*
 * Supplies the outline of a rectangle and grows the bounds of polylines and shapes as parts are
 * added.
 */
#include "movie/model/shapes.h"

namespace lumetra {

Edges SWFRectangle::edges() const {
    const auto [left, top, right, bottom] = bounds.toRecord();
    return {Edge::line({left, top}, {right, top}), Edge::line({right, top}, {right, bottom}),
            Edge::line({right, bottom}, {left, bottom}), Edge::line({left, bottom}, {left, top})};
}

void SWFPolyline::add(const Edge& edge) {
    // A curve never leaves the box of its three points, so the control point is included; a line
    // has none, and its end stands in.
    const Bounds box =
        Bounds::at(edge.start).united(Bounds::at(edge.end)).united(Bounds::at(edge.control.value_or(edge.end)));
    bounds = edges_.empty() ? box : bounds.united(box);
    edges_.push_back(edge);
}

void SWFShape::addPrimitive(SWFPrimitive& primitive) {
    // Uses the line width of this moment, so the primitive's style and bounds must be set before
    // it is added.
    bounds = primitives.empty() ? primitive.strokedBounds() : bounds.united(primitive.strokedBounds());
    primitives.push_back(&primitive);
    primitive.partOfShape = true;
}

} // namespace lumetra
