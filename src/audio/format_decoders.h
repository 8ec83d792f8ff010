// The decoders of the four sound formats.
#pragma once

#include "audio/decoder.h"
#include "audio/resampler.h"
#include "platform/audio/ffmpeg_decoder.h"

namespace lumetra::adlib {

/// What the decoders share: each reads its file at the file's own rate, and the result is resampled.
class CAudioDecoderImplementation : public IAudioDecoder {
public:
    PcmSound Decode(ByteView file, const std::string& name, std::uint32_t requestedRate) const final {
        return ConvertPcm(Read(file, name.c_str()), requestedRate);
    }

private:
    virtual PcmSound Read(ByteView file, const char* name) const = 0;
};

class CAudioDecoderWAV final : public CAudioDecoderImplementation {
    PcmSound Read(ByteView file, const char* name) const override;
};

class CAudioDecoderOGG final : public CAudioDecoderImplementation {
    PcmSound Read(ByteView file, const char* name) const override;
};

/// Reads MP3 as well as WMA.
class CAudioDecoderWMA final : public CAudioDecoderImplementation {
public:
    explicit CAudioDecoderWMA(AudioContainer container) : container_(container) {}

private:
    PcmSound Read(ByteView file, const char* name) const override;

    AudioContainer container_;
};

} // namespace lumetra::adlib
