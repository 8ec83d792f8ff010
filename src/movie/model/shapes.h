// Vector graphics: primitives, the shapes made of them, and morphs between two shapes.
#pragma once

#include "movie/model/matrix.h"
#include "movie/model/styles.h"
#include "outline/edge.h"

namespace lumetra {

using Edges = std::vector<Edge>;

/// An outline with its styles, which the movie owns.
struct SWFPrimitive : SWFPlaceable {
    const SWFLineStyle* lineStyle = nullptr;
    SWFFillStyle* fillStyle = nullptr;
    SWFFillStyle* secondFillStyle = nullptr; ///< For the other side of each edge.
    std::optional<SWFMatrix> fillTransform;
    bool partOfShape = false;

    /// Some may have no length. A shape leaves those out, but in a morph they are what its partner's edges grow from.
    virtual Edges edges() const = 0;

    Bounds strokedBounds() const { return bounds.widened(lineStyle ? lineStyle->width : 0); }
};

struct SWFRectangle final : SWFPrimitive {
    explicit SWFRectangle(const Bounds& box) { bounds = box; }
    ClassCode type() const override { return ClassCode::Rectangle; }
    Edges edges() const override;
};

class SWFPolyline final : public SWFPrimitive {
public:
    ClassCode type() const override { return ClassCode::Polyline; }
    Edges edges() const override { return edges_; }

    void addLine(SwfPoint start, SwfPoint end) { add(Edge::line(start, end)); }
    void addCurve(SwfPoint start, SwfPoint control, SwfPoint end) { add(Edge::curve(start, control, end)); }

private:
    void add(const Edge& edge);

    Edges edges_;
};

struct ArcOptions {
    /// Degrees, clockwise from the top.
    double startAngle = 0, endAngle = 360;
    bool closed = false;
    /// Across and down. One of 0 takes the value of the other; both at 0 mean no ring.
    Twips ringWidth = 0, secondRingWidth = 0;
};

/// A stretch of the ellipse that fills the bounds.
struct SWFArc final : SWFPrimitive, ArcOptions {
    SWFArc(const Bounds& box, const ArcOptions& options) : ArcOptions(options) { bounds = box; }
    ClassCode type() const override { return ClassCode::Arc; }
    Edges edges() const override;
};

struct SWFShape final : SWFPlaceable {
    std::vector<const SWFPrimitive*> primitives;

    ClassCode type() const override { return ClassCode::Shape; }
    void addPrimitive(SWFPrimitive& primitive);
};

struct SWFMorph final : SWFPlaceable {
    SWFShape start, end;

    ClassCode type() const override { return ClassCode::Morph; }
};

} // namespace lumetra
