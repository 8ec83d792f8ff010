// A sound of any format, as an event sound and as a stream.
#include "verdict.h"

using namespace lumetra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return buildWith({data, size}, [&](SWFMovie& movie, ResourceData file) {
        using enum adlib::SoundFormat;
        const std::string_view text = asText({data, size});
        const auto format = text.starts_with("RIFF")   ? Wav
                            : text.starts_with("OggS") ? OggVorbis
                            : text.starts_with("0&")   ? Wma
                                                       : Mp3;
        SWFSound& sound = movie.createSound(std::move(file), format);
        if (size % 4 == 0)
            sound.mp3Bitrate = 32;
        movie.createLayer().frame(0).startSoundStream(sound);
    });
}
