// A sound as the movie stores it: decoded to PCM at a SWF rate, and encoded as MP3 if it asks for that.
#pragma once

#include "audio/mp3_frames.h"
#include "audio/wave_image.h"
#include "movie/model/sound.h"
#include "swf/sound_tags.h"

#include <variant>

namespace lumetra {

struct PreparedSound {
    SwfLib::SwfSound format;
    std::uint32_t sampleRate;
    HeldMemory memory;
    std::variant<adlib::WaveInfo, adlib::Mp3Info> content;

    /// Null when the sound is unusable and errors are ignored.
    static std::shared_ptr<const PreparedSound> prepare(SWFSound& sound);
};

} // namespace lumetra
