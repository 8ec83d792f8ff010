/*
 * Maps a file name to a sound format by its extension, and a format to a new decoder that the
 * caller owns.
 */
#include "audio/decoder.h"

#include "audio/format_decoders.h"
#include "platform/files.h"

#include <utility>

namespace lumetra::adlib {
namespace {

constexpr std::pair<std::string_view, SoundFormat> extensions[] = {
    {"wav", SoundFormat::Wav},
    {"mp3", SoundFormat::Mp3},
    {"wma", SoundFormat::Wma},
    {"ogg", SoundFormat::OggVorbis},
};

} // namespace

std::optional<SoundFormat> soundFormatOfName(std::string_view fileName) {
    // The comparison is exact, so it relies on `fileExtension` returning the extension in the form
    // the table uses, without a dot.
    const std::string wanted = fileExtension(fileName);
    for (const auto& [extension, format] : extensions) {
        if (extension == wanted)
            return format;
    }
    return std::nullopt;
}

std::unique_ptr<IAudioDecoder> CAudioDecoderManager::CreateDecoder(SoundFormat format) {
    switch (format) {
    case SoundFormat::Wav: return std::make_unique<CAudioDecoderWAV>();
    // One decoder class serves both MP3 and WMA; the container passed to it tells them apart.
    case SoundFormat::Mp3: return std::make_unique<CAudioDecoderWMA>(AudioContainer::Mp3);
    case SoundFormat::Wma: return std::make_unique<CAudioDecoderWMA>(AudioContainer::Asf);
    case SoundFormat::OggVorbis: return std::make_unique<CAudioDecoderOGG>();
    }
    // A format without a case ends in an exception, so callers never receive a null decoder.
    throw AudioError("unknown sound format");
}

} // namespace lumetra::adlib
