// What setting up a Vorbis decoder costs, read from the headers before the library reads them: the library builds its
// codebooks and residues without a bound, puts a table the size of a codebook on the stack, sets up a decoder again for
// every link of a chained file, keeps every comment apart however short, and sums the pages that false starts declare.
#pragma once

#include "platform/budget.h"

namespace lumetra {

/// Charges the work of summing the pages, of setting up a decoder for every link of the file with its comments, and of
/// the floors whose cost the sink's price for each sample does not cover, and returns the memory of the largest link,
/// which is held while the file decodes: the library holds one link's decoder and comments at a time. Throws
/// `CodecError` for a codebook that no encoder writes or that would not fit the stack of a thread, and for a setup
/// header that breaks off or is damaged before its mappings.
HeldMemory chargeVorbisSetUp(ByteView file);

} // namespace lumetra
