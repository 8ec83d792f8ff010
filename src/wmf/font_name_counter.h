// The number that keeps the names of the fonts of imported metafiles apart.
#pragma once

namespace lumetra {

/// Ends the name of the next font that is built; starts at 1.
extern thread_local int fontNameCounter;

} // namespace lumetra
