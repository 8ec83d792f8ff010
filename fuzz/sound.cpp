// A sound of any format, as an event sound and as a stream, on as little stack as a server gives a load. The checksum
// of every Ogg page is set again, so that a changed page reaches the decoder rather than being skipped.
#include "support/small_stack.h"
#include "verdict.h"

#include <numeric>

#include <ogg/ogg.h>

using namespace lumetra;

namespace {

Bytes withOggChecksums(ByteView input) {
    Bytes file = toBytes(input);
    constexpr std::size_t headerBytes = 27;
    for (std::size_t at = 0; (at = asText(file).find("OggS", at)) != std::string_view::npos; ++at) {
        if (at + headerBytes > file.size())
            break;
        const std::size_t segments = file[at + headerBytes - 1], bodyAt = at + headerBytes + segments;
        if (bodyAt > file.size())
            continue;
        std::uint8_t* const start = file.data() + at;
        const std::size_t bodyBytes = std::accumulate(start + headerBytes, file.data() + bodyAt, std::size_t{0});
        if (bodyAt + bodyBytes > file.size())
            continue;
        ogg_page page{start, static_cast<long>(headerBytes + segments), start + headerBytes + segments,
                      static_cast<long>(bodyBytes)};
        ogg_page_checksum_set(&page);
        at = bodyAt + bodyBytes - 1;
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = asText({data, size});
    using enum adlib::SoundFormat;
    const auto format = text.starts_with("RIFF")   ? Wav
                        : text.starts_with("OggS") ? OggVorbis
                        : text.starts_with("0&")   ? Wma
                                                   : Mp3;
    const Bytes file = format == OggVorbis ? withOggChecksums({data, size}) : toBytes({data, size});
    onSmallStack([&] {
        buildWith(file, [&](SWFMovie& movie, ResourceData resource) {
            SWFSound& sound = movie.createSound(std::move(resource), format);
            if (size % 4 == 0)
                sound.mp3Bitrate = 32;
            movie.createLayer().frame(0).startSoundStream(sound);
        });
    });
    return 0;
}
