// A sound cut into one block a frame, so that it plays in step with the timeline.
#pragma once

#include "movie/writer/writer.h"

namespace lumetra {

struct SoundStream {
    std::unique_ptr<SwfLib::SwfTagSoundStreamHead2> head;
    std::vector<Bytes> blocks; ///< For the frames from the control's own on.
    HeldMemory memory;
};

/// The stream of a control on frame `firstFrame` of a clip of `clipFrames`. Nothing when it is faulty and errors are
/// ignored.
std::optional<SoundStream> buildSoundStream(SWFWriter& writer, const SWFStreamingSound& control, int firstFrame,
                                            int clipFrames);

} // namespace lumetra
