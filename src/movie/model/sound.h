// A sound resource and how it is to be stored.
#pragma once

#include "audio/decoder.h"
#include "movie/model/object.h"
#include "movie/resource_data.h"

namespace lumetra {

struct SWFSound final : SWFObject {
    ResourceData source;
    std::optional<adlib::SoundFormat> format; ///< Without one, the file name's extension decides.
    std::optional<int> mp3Bitrate;            ///< In kbit/s; without one the sound is stored as PCM.
    int sampleRate = 0;                       ///< 0 keeps the sound's own.
    bool streamed = false;

    SWFSound(ResourceData source, std::optional<adlib::SoundFormat> format)
        : source(std::move(source)), format(format) {}
    ClassCode type() const override { return ClassCode::Sound; }
};

} // namespace lumetra
