/*
 * Decodes a sound, encodes it as MP3 if a bitrate is set, and finds the SWF code for its sample
 * rate. prepare() runs decode() and passes the wave to asPcm() or asMp3(), which also account for
 * the memory of the content they return. Audio errors in a step become SWFExceptions that carry
 * the sound's context, and prepare() either lets them out or turns them into null.
 */
#include "movie/writer/prepared_sound.h"

#include "audio/mp3_encoding.h"
#include "platform/files.h"
#include "platform/text.h"

namespace lumetra {
namespace {

using namespace adlib;
using SwfLib::SoundCodec;
using SwfLib::SoundRate;

/// In the order of `SoundRate`.
constexpr std::uint32_t swfRates[] = {5512, 11025, 22050, 44100};

/// In kbit/s; MP3 has these only at the lower sample rates.
constexpr int lowRateBitrates[] = {8, 16, 24, 144};

/// Runs one step of the preparation, whose failure is reported with that code.
auto step(const SWFSound& sound, SWFError code, auto work) try { return work(); } catch (const AudioError& failure) {
    throw SWFException(code, sound.source.context(), failure.what());
}

SoundRate rateCode(const SWFSound& sound, std::uint32_t rate) {
    const auto* found = std::ranges::find(swfRates, rate);
    if (found == std::end(swfRates))
        throw SWFException(SWFError::InvalidContent, sound.source.context(),
                           formatText("Unsupported sample rate %d. Only 5512, 11025, 22050, 44100 rates are supported.",
                                      static_cast<int>(rate)));
    // The position is the code: 22050 is at index 2 and becomes the SoundRate with value 2.
    return static_cast<SoundRate>(found - swfRates);
}

std::uint32_t mp3Rate(std::uint32_t pcmRate, int bitrate) {
    // At 24 kbit/s a 44100 sound is brought down to 22050, while at 128 it keeps its rate. A 5512
    // sound is raised to 11025 at either.
    return std::clamp<std::uint32_t>(pcmRate, 11025, std::ranges::count(lowRateBitrates, bitrate) ? 22050 : 44100);
}

std::optional<WaveInfo> decode(SWFSound& sound) {
    const auto format = sound.format ? sound.format : soundFormatOfName(sound.source.fileName());
    if (!format)
        throw SWFException(SWFError::InvalidContent, sound.source.context(), "Unknown sound format.");
    std::optional<PcmSound> decoded;
    sound.source.use([&](ByteView file) {
        const auto& [objectId, fileName] = sound.source.context();
        // Data given without a file name goes by its object's id in the decoder's messages.
        const std::string name = fileName.empty() ? objectId : shownPath(fileName);
        decoded = step(sound, SWFError::DecodingSound, [&] {
            return CAudioDecoderManager::CreateDecoder(*format)->Decode(file, name, sound.sampleRate);
        });
    });
    // The callback does not run when the bytes could not be loaded and the error was ignored, so
    // nothing was decoded and the failure has been reported.
    if (!decoded)
        return std::nullopt;
    // Wrapping the PCM as a wave and parsing it gives the WaveInfo that both asPcm() and asMp3()
    // work from.
    return step(sound, SWFError::InvalidContent,
                [&] { return ParseWave(EncodePcmToWave(decoded->format, std::move(decoded->pcm))); });
}

PreparedSound asPcm(const SWFSound& sound, WaveInfo wave) {
    const WaveFormat format = wave.format;
    // Braced initializers run from left to right, so the capacity is read before the wave is moved
    // away.
    return {{SoundCodec::Pcm, rateCode(sound, format.sampleRate), format.bitsPerSample != 8, format.channels != 1},
            format.sampleRate,
            HeldMemory(wave.image.capacity()),
            std::move(wave)};
}

PreparedSound asMp3(const SWFSound& sound, const WaveInfo& wave, int bitrate) {
    const Mp3Settings settings{static_cast<std::uint32_t>(bitrate), mp3Rate(wave.format.sampleRate, bitrate)};
    Mp3Info mp3 = step(sound, SWFError::EncodingSound, [&] { return EncodePcmToMp3(wave, settings); });
    const Mp3Header header = mp3.header;
    if (header.layer != MpegLayer::Layer3)
        throw SWFException(SWFError::InvalidContent, sound.source.context());
    // Rate and channels come from the encoded header, because mp3Rate() may have chosen another
    // rate than the wave's.
    return {{SoundCodec::Mp3, rateCode(sound, header.sampleRate), true, header.channelMode != ChannelMode::Mono},
            header.sampleRate,
            HeldMemory(mp3.data.capacity()),
            std::move(mp3)};
}

} // namespace

std::shared_ptr<const PreparedSound> PreparedSound::prepare(SWFSound& sound) try {
    std::optional<WaveInfo> wave = decode(sound);
    if (!wave)
        return nullptr;
    return std::make_shared<PreparedSound>(sound.mp3Bitrate ? asMp3(sound, *wave, *sound.mp3Bitrate)
                                                            : asPcm(sound, std::move(*wave)));
} catch (const SWFException& failure) {
    // This exception already names the sound, whereas OverBudget below still has to be tied to its
    // source.
    throwUnlessIgnored(failure);
    return nullptr;
} catch (const OverBudget& failure) {
    sound.source.fail(SWFError::InvalidContent, failure.what());
    return nullptr;
}

} // namespace lumetra
