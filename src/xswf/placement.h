// The attributes that place an object on the stage, or a fill in its primitive.
#pragma once

#include "xswf/context.h"

namespace lumetra {

/// The matrix whose entries are the element's `scaleX`, `scaleY`, `skewX`, `skewY`, `moveX` and `moveY`.
SWFMatrix ReadDirectMatrix(const Element& element);

/// The matrix of a `fillTransformAttrs` element, for a primitive with these bounds.
SWFMatrix ReadFillTransformAttrs(const Element& element, const Bounds& bounds);

/// The matrix of a transformation script. One that does not parse is a fault about `subject`, and gives the identity
/// while errors are ignored.
SWFMatrix readScriptMatrix(Attribute script, const Bounds& bounds, const char* faultFormat, Attribute subject);

/// Rotation, scale, skew, move, colour change and `morphPhase`.
void readPlacement(const Element& element, SWFPlaceObject& control);

/// `transform` and `directTransform`.
void readExplicitMatrix(const Element& element, SWFPlaceObject& control, const char* faultFormat, Attribute subject);

} // namespace lumetra
