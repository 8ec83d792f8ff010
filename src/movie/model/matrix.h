// The matrix that places an object or a fill.
#pragma once

#include "swf/shape_records.h"

namespace lumetra {

/// A placement as the attributes of a document give it.
struct TransformTerms {
    float scaleX = 1, scaleY = 1;
    float rotate = 0; ///< Degrees, clockwise about `centre`.
    SwfLib::SwfPoint centre;
    SwfLib::SwfPoint move;
    float skewX = 0, skewY = 0;
};

/// For row vectors: (x, y) goes to (x m00 + y m10 + m20, x m01 + y m11 + m21), in twips. Each operation applies
/// after what the matrix already does.
struct SWFMatrix {
    double m00 = 1, m01 = 0;
    double m10 = 0, m11 = 1;
    double m20 = 0, m21 = 0;
    bool direct = false; ///< Replaces the transform that it would otherwise follow.

    void multiply(const SWFMatrix& next);
    void translate(double dx, double dy) { multiply({.m20 = dx, .m21 = dy}); }
    void scale(double sx, double sy) { multiply({.m00 = sx, .m11 = sy}); }
    void skew(double x, double y) { multiply({.m01 = y, .m10 = x}); }
    void rotate(double degrees);
    void flipX() { scale(-1, 1); }
    void flipY() { scale(1, -1); }

    void setTransform(const TransformTerms& terms);

    SwfLib::SwfMatrix toRecord() const;
};

/// The record of `terms` followed by `extra`, or of `extra` alone when it is direct.
SwfLib::SwfMatrix composeRecord(const TransformTerms& terms, const std::optional<SWFMatrix>& extra);

} // namespace lumetra
