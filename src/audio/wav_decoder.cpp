#include "audio/format_decoders.h"
#include "audio/riff.h"
#include "platform/text.h"

#include <functional>

namespace lumetra::adlib {
namespace {

constexpr std::size_t maxFormatChunkSize = 274;

/// The MMRESULT that stands for "no such conversion".
constexpr int conversionNotPossible = 512;

std::string noConversionMessage() {
    return formatText("can't format destination format tags. MMRESULT = %d", conversionNotPossible);
}

std::string messageOf(const CodecError& error) {
    switch (error.step()) {
    case CodecStep::LoadLibrary: return error.what();
    case CodecStep::OpenCodec: return formatText("can't open conversion stream. MMRESULT = %d", error.code());
    case CodecStep::Convert: return "can't convert data chunk header";
    default: return noConversionMessage();
    }
}

WaveFormat readFormat(WaveChunks& chunks, const char* name) {
    const auto chunk = chunks.find(formatChunkId);
    if (!chunk)
        throw AudioError(formatText("file %s hasn't valid format chunk", name));
    if (chunk->declaredSize > maxFormatChunkSize)
        throw AudioError(formatText("file %s has it's format chunk too big", name));
    const auto format = WaveFormat::read(chunk->data);
    if (!format || chunk->data.size() < chunk->declaredSize)
        throw AudioError(formatText("can't read format descriptor from file %s", name));
    return *format;
}

PcmSound readUncompressed(const WaveFormat& format, ByteView data) {
    // With room to spare in a block there is no telling where in it the samples lie.
    if (format.blockAlign != format.channels * format.bytesPerSample())
        throw AudioError(noConversionMessage());
    return toPcm16(format, data);
}

PcmSound readCompressed(ByteView file) try {
    PcmSound sound;
    decodeWithFfmpeg(file, AudioContainer::Wave, std::bind_front(appendBlock, std::ref(sound)));
    return sound;
} catch (const CodecError& error) {
    throw AudioError(messageOf(error));
}

} // namespace

PcmSound CAudioDecoderWAV::Read(ByteView file, const char* name) const {
    auto chunks = WaveChunks::open(file);
    // Recorders write the 64-bit form for files of any size, so it is worth naming.
    constexpr std::string_view rf64Id = "RF64";
    if (!chunks && asText(file).starts_with(rf64Id))
        throw AudioError(formatText("file %s isn't RIFF/WAVE but RF64, which is not supported", name));
    if (!chunks)
        throw AudioError(formatText("file %s isn't RIFF/WAVE", name));
    const WaveFormat format = readFormat(*chunks, name);
    const auto chunk = chunks->find(dataChunkId);
    if (!chunk)
        throw AudioError(formatText("file %s hasn't valid data chunk", name));
    checkChannelsAndRate(format.channels, format.sampleRate);
    if (format.blockAlign == 0)
        throw AudioError("can't round up to ZERO align");

    const bool isUncompressed = format.formatTag == FormatTag::Pcm || format.formatTag == FormatTag::Float;
    // What follows the data chunk is kept from FFmpeg, which would play it when the chunk is empty.
    PcmSound sound = isUncompressed ? readUncompressed(format, chunk->data)
                                    : readCompressed({file.data(), std::to_address(chunk->data.end())});
    const bool isMeantToBeEmpty = chunk->declaredSize == 0;
    return isMeantToBeEmpty ? std::move(sound) : requireSamples(std::move(sound), name);
}

} // namespace lumetra::adlib
