// What setting up a Vorbis decoder costs, read from the setup headers before the library reads them: the library
// builds its codebooks and residues without a bound, and puts a table the size of a codebook on the stack.
#pragma once

#include "platform/budget.h"

namespace lumetra {

/// Charges the work of setting up a decoder for every link of the file, and returns the memory of the largest, which
/// is held while the file decodes. Throws `CodecError` for a codebook that no encoder writes or that would not fit the
/// stack of a thread, and for a setup header that breaks off or is damaged before its mappings.
HeldMemory chargeVorbisSetUp(ByteView file);

} // namespace lumetra
