/*
 * Turns placement attributes into transforms, matrices and colour changes. There are two ways to
 * describe a transform: as separate terms, whose moves are corrected for scaling, or as a direct
 * matrix, whose entries are taken as they stand. The functions for placed objects use
 * `control.bounds`, so the bounds must be set before they are called.
 */
#include "xswf/placement.h"

#include "xswf/transform_script.h"

namespace lumetra {
namespace {

/// In the order of `ColorChange`.
constexpr std::string_view multAttributes[] = {"multRed", "multGreen", "multBlue", "multAlpha"};
// Both tables share one channel index, so their order must stay the same.
constexpr std::string_view shiftAttributes[] = {"shiftRed", "shiftGreen", "shiftBlue", "shiftAlpha"};

/// The move that also keeps the object's corner in its place while it is scaled.
std::int32_t compensatedMove(Attribute move, double scale, Twips corner) {
    // With a corner at 100, a scale of 2 and a move of 30 twips, the result is 30 - 1 * 100 = -70.
    // Scaling takes the corner to 200, and the move brings it to 130, which is 100 + 30.
    return truncateToInt(move.length() - (scale - 1) * corner);
}

TransformTerms readTransformTerms(const Element& element, const Bounds& bounds, SwfPoint middle) {
    // The default centre is the middle when `rotate` is given, even as "0", and the origin
    // otherwise. `rotateCenterX` and `rotateCenterY` replace it one axis at a time.
    const SwfPoint pivot = element["rotate"] ? middle : SwfPoint{};
    TransformTerms terms{
        .scaleX = element["scaleX"].factor(1),
        .scaleY = element["scaleY"].factor(1),
        .rotate = element["rotate"].factor(),
        .centre = {saturate(element["rotateCenterX"].length(pivot.x)),
                   saturate(element["rotateCenterY"].length(pivot.y))},
        .skewX = element["skewX"].factor(),
        .skewY = element["skewY"].factor(),
    };
    // The moves are filled in last because they depend on the scales read above.
    terms.move = {compensatedMove(element["moveX"], terms.scaleX, bounds.x),
                  compensatedMove(element["moveY"], terms.scaleY, bounds.y)};
    return terms;
}

// One given attribute is enough for a colour change, even a neutral `multRed="1"`; the other
// channels then get factor 1 and shift 0. With none given the result is empty, not a neutral
// change.
std::optional<ColorChange> readColorChange(const Element& element) {
    ColorChange change;
    bool given = false;
    for (std::size_t channel = 0; channel < change.mult.size(); ++channel) {
        const Attribute mult = element[multAttributes[channel]], shift = element[shiftAttributes[channel]];
        change.mult[channel] = mult.factor(1);
        change.shift[channel] = shift.integer();
        given = given || mult || shift;
    }
    return given ? std::optional(change) : std::nullopt;
}

} // namespace

// `skewY` goes to m01 and `skewX` to m10. Scales default to 1 and the rest to 0, so an element
// without these attributes gives the identity entries.
SWFMatrix ReadDirectMatrix(const Element& element) {
    return {.m00 = element["scaleX"].factor(1),
            .m01 = element["skewY"].factor(),
            .m10 = element["skewX"].factor(),
            .m11 = element["scaleY"].factor(1),
            .m20 = static_cast<double>(element["moveX"].length()),
            .m21 = static_cast<double>(element["moveY"].length()),
            .direct = true};
}

SWFMatrix ReadFillTransformAttrs(const Element& element, const Bounds& bounds) {
    if (element["direct"].flag())
        return ReadDirectMatrix(element);
    // Fractions are cut off: x = 10 and width = 5 give 12.5, which becomes 12.
    const SwfPoint middle{truncateToInt(bounds.x + bounds.width * 0.5), truncateToInt(bounds.y + bounds.height * 0.5)};
    SWFMatrix matrix;
    matrix.setTransform(readTransformTerms(element, bounds, middle));
    return matrix;
}

SWFMatrix readScriptMatrix(Attribute script, const Bounds& bounds, const char* faultFormat, Attribute subject) {
    const std::optional<SWFMatrix> matrix = ParseTransformScript(script.text, bounds);
    if (!matrix)
        fault(XSWFExceptionRuntime::Code::BadTransformScript, faultFormat, subject.text);
    // Reached without a matrix only while errors are ignored, since the fault throws otherwise.
    return matrix.value_or(SWFMatrix{});
}

void readPlacement(const Element& element, SWFPlaceObject& control) {
    control.transform = readTransformTerms(element, control.bounds, control.bounds.centre());
    control.colorChange = readColorChange(element);
    control.ratio = element["morphPhase"].integer();
}

void readExplicitMatrix(const Element& element, SWFPlaceObject& control, const char* faultFormat, Attribute subject) {
    if (const Attribute script = element["transform"])
        control.matrix = readScriptMatrix(script, control.bounds, faultFormat, subject);
    // Read second, so that a direct transform replaces the script's matrix when both are given.
    // The script is still parsed and can still be a fault.
    if (element["directTransform"].flag())
        control.matrix = ReadDirectMatrix(element);
}

} // namespace lumetra
