/*
 * Composes placement matrices in doubles and narrows them to the record's floats and whole twips
 * only at the end. composeRecord starts from the document's terms, lets the extra matrix follow
 * and converts the result; a direct matrix is converted alone.
 */
#include "movie/model/matrix.h"

#include "platform/numbers.h"

namespace lumetra {
namespace {

// With this many digits of pi and no more, a document's matrices keep their last bit.
constexpr double radiansPerDegree = 3.1415926535 / 180;

} // namespace

// The new values are complete before the assignment, so `next` may be this very matrix. `direct`
// stays as it was and is not taken from `next`.
void SWFMatrix::multiply(const SWFMatrix& next) {
    *this = {m00 * next.m00 + m01 * next.m10,
             m00 * next.m01 + m01 * next.m11,
             m10 * next.m00 + m11 * next.m10,
             m10 * next.m01 + m11 * next.m11,
             m20 * next.m00 + m21 * next.m10 + next.m20,
             m20 * next.m01 + m21 * next.m11 + next.m21,
             direct};
}

void SWFMatrix::rotate(double degrees) {
    const double cosine = std::cos(degrees * radiansPerDegree), sine = std::sin(degrees * radiansPerDegree);
    multiply({cosine, sine, -sine, cosine});
}

void SWFMatrix::setTransform(const TransformTerms& terms) {
    const double cosine = std::cos(terms.rotate * radiansPerDegree), sine = std::sin(terms.rotate * radiansPerDegree);
    const auto [x, y] = terms.centre;
    m00 = terms.scaleX * cosine;
    m01 = terms.scaleX * sine + terms.skewY;
    m10 = terms.skewX - sine * terms.scaleY;
    m11 = terms.scaleY * cosine;
    // Cancels the shift that turning about the origin gives the centre. With scale 2, a rotation
    // of 90 degrees, centre (100, 0) and no move, the translation is (200, -200), and the centre
    // lands on (200, 0), just as scaling alone would put it.
    m20 = terms.move.x - terms.scaleX * (cosine * x - sine * y - x);
    m21 = terms.move.y - terms.scaleY * (sine * x + cosine * y - y);
}

SwfLib::SwfMatrix SWFMatrix::toRecord() const {
    SwfLib::SwfMatrix record{.scaleX = static_cast<float>(m00),
                             .scaleY = static_cast<float>(m11),
                             .rotateSkew0 = static_cast<float>(m01),
                             .rotateSkew1 = static_cast<float>(m10),
                             .translateX = roundToInt(m20),
                             .translateY = roundToInt(m21)};
    // Tested after narrowing, so a scale that differs from 1 only beyond float precision counts as
    // none.
    record.hasScale = record.scaleX != 1 || record.scaleY != 1;
    record.hasRotate = record.rotateSkew0 != 0 || record.rotateSkew1 != 0;
    return record;
}

SwfLib::SwfMatrix composeRecord(const TransformTerms& terms, const std::optional<SWFMatrix>& extra) {
    if (extra && extra->direct)
        return extra->toRecord();
    SWFMatrix matrix;
    matrix.setTransform(terms);
    if (extra)
        matrix.multiply(*extra);
    return matrix.toRecord();
}

} // namespace lumetra
