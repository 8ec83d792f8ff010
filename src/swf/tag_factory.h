// From a tag's code to its record.
#pragma once

#include "swf/tag.h"

namespace lumetra::SwfLib {

/// Reads the body of the tag that the stream's `tagCode` and `tagEnd` describe.
std::unique_ptr<SwfTag> readTag(SwfInputStream& in);

} // namespace lumetra::SwfLib
