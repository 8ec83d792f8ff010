// The way into the decoders: a sound file's bytes to 16-bit PCM at a SWF sample rate.
#pragma once

#include "audio/pcm.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumetra::adlib {

enum class SoundFormat { Wav, Mp3, Wma, OggVorbis };

/// The format that the name's extension stands for, in any letter case.
std::optional<SoundFormat> soundFormatOfName(std::string_view fileName);

class IAudioDecoder {
public:
    virtual ~IAudioDecoder() = default;

    /// Decodes the whole file at `requestedRate` (0 for the file's own) rounded up to a SWF rate. `name` is for the
    /// messages only. Throws `AudioError`.
    virtual PcmSound Decode(ByteView file, const std::string& name, std::uint32_t requestedRate) const = 0;
};

class CAudioDecoderManager {
public:
    static std::unique_ptr<IAudioDecoder> CreateDecoder(SoundFormat format);
};

} // namespace lumetra::adlib
