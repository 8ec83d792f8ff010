// The inputs that the speed targets are stated for.
#pragma once

#include "platform/bytes.h"

#include <string>

namespace lumetra {

/// Eight-point polygons, a hundred placed on each frame.
std::string polygonDocument(int count);

/// One square, moved on each frame.
std::string frameDocument(int count);

/// Source of that many small functions.
std::string functionScript(int count);

/// An uncompressed movie with these objects, whose only frame has these controls.
std::string documentOf(const std::string& objects, const std::string& controls);

/// Smooth colour with some grain, as a photograph has.
Bytes photographPng(int width, int height);

} // namespace lumetra
