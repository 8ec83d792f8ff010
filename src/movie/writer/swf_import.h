// Another movie as the content of a sprite.
#pragma once

#include "movie/writer/writer.h"

namespace lumetra {

/// Appends the frames of `image` to the sprite's `timeline` and its definitions, renumbered, to the movie. Throws
/// `SwfException` or `OverBudget` for a movie that cannot be imported, and then has added nothing.
void importSwf(SWFWriter& writer, ByteView image, SwfLib::SwfTags& timeline);

} // namespace lumetra
