/*
 * Brings samples of other types to 16 bits and gathers codec blocks into one sound. toPcm16 looks
 * up a converter by format tag and sample width, while appendBlock takes blocks that are already
 * 16-bit. Both check channels, rate and size and book the work before they allocate, so a refused
 * sound costs no large buffer.
 */
#include "audio/pcm.h"

#include "audio/little_endian.h"
#include "platform/budget.h"
#include "platform/numbers.h"
#include "platform/size_limits.h"
#include "platform/text.h"

#include <algorithm>

namespace lumetra::adlib {
namespace {

constexpr double convertedByteCost = 3;
constexpr double decodedByteCost = 15;

// Eight-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
// becomes 32512.
std::int16_t fromUnsigned8(ByteView sample) {
    return static_cast<std::int16_t>((sample[0] - 128) * 256);
}

// Keeps the two highest bytes, which come last in little-endian order: of three bytes those at 1
// and 2, of four those at 2 and 3. The lower bits are cut off, not rounded.
std::int16_t fromWideInteger(ByteView sample) {
    return loadAt<std::int16_t>(sample, sample.size() - sizeof(std::int16_t));
}

template <class Float> std::int16_t fromFloat(ByteView sample) {
    // Full scale is 1.0, which gives 32768 and is clamped to 32767; -1.0 fits exactly as -32768.
    return static_cast<std::int16_t>(std::clamp(roundToInt(loadAt<Float>(sample, 0) * 32768.0), INT16_MIN, INT16_MAX));
}

/// With room to spare for a WAVE header, so that a long sound is not copied once more to get one.
Bytes pcmBuffer(std::size_t size) {
    constexpr std::size_t headerRoom = 64;
    return reservedBytes(size + headerRoom);
}

Bytes copyAll(ByteView samples) {
    Bytes pcm = pcmBuffer(samples.size());
    append(pcm, samples);
    return pcm;
}

template <std::size_t width, auto convert> Bytes convertEach(ByteView samples) {
    const std::size_t count = samples.size() / width;
    Bytes pcm = pcmBuffer(count * sizeof(std::int16_t));
    // storeAt writes inside the existing size, so reserved capacity alone would not do.
    pcm.resize(count * sizeof(std::int16_t));
    for (std::size_t i = 0; i < count; ++i)
        storeAt(pcm, i * sizeof(std::int16_t), convert(samples.subspan(i * width, width)));
    return pcm;
}

struct SampleType {
    FormatTag formatTag;
    std::size_t width;
    Bytes (*toPcm16)(ByteView samples);
};

constexpr SampleType sampleTypes[] = {
    {FormatTag::Pcm, 1, convertEach<1, fromUnsigned8>},      {FormatTag::Pcm, 2, copyAll},
    {FormatTag::Pcm, 3, convertEach<3, fromWideInteger>},    {FormatTag::Pcm, 4, convertEach<4, fromWideInteger>},
    {FormatTag::Float, 4, convertEach<4, fromFloat<float>>}, {FormatTag::Float, 8, convertEach<8, fromFloat<double>>},
};

const SampleType& sampleTypeOf(const WaveFormat& format) {
    for (const SampleType& type : sampleTypes) {
        // The width is in whole bytes, so 12 bits per sample count as 2 bytes and are copied
        // unchanged.
        if (type.formatTag == format.formatTag && type.width == format.bytesPerSample())
            return type;
    }
    throw AudioError(formatText("bad bps value %u", format.bitsPerSample));
}

} // namespace

void checkChannelsAndRate(unsigned channels, std::uint32_t sampleRate) {
    if (channels != 1 && channels != 2)
        throw AudioError(formatText("bad channels value %u", channels));
    // No real sound is slower, and resampling would turn a few bytes of one into gigabytes.
    constexpr std::uint32_t lowestRate = 100;
    if (sampleRate < lowestRate)
        throw AudioError(formatText("bad sample rate value %u", sampleRate));
}

void checkSoundSize(std::uint64_t bytes) {
    if (bytes > maxResourceBytes)
        throw AudioError(formatText("decoded sound is larger than %zu MiB", maxResourceBytes >> 20));
    // Each step that it goes through makes a new sound beside the old.
    expectRoom(2.0 * bytes);
}

PcmSound requireSamples(PcmSound sound, const char* name) {
    if (sound.pcm.empty())
        throw AudioError(formatText("file '%s' has no sound that can be decoded", name));
    return sound;
}

PcmSound toPcm16(const WaveFormat& format, ByteView samples) {
    // Must come before the division by the channel count below, which could otherwise be zero.
    checkChannelsAndRate(format.channels, format.sampleRate);
    const SampleType& type = sampleTypeOf(format);
    // Dividing and multiplying by the channels drops a partial block: 11 bytes of 16-bit stereo
    // hold 5 samples, of which 4 are kept.
    const std::size_t count = samples.size() / type.width / format.channels * format.channels;
    checkSoundSize(count * sizeof(std::int16_t));
    spendWork(convertedByteCost * count * sizeof(std::int16_t));
    return {WaveFormat::pcm16(format.channels, format.sampleRate), type.toPcm16(samples.first(count * type.width))};
}

void appendBlock(PcmSound& sound, const PcmBlock& block) {
    checkChannelsAndRate(block.channels, block.sampleRate);
    const WaveFormat format = WaveFormat::pcm16(block.channels, block.sampleRate);
    // The format is compared only once there are samples, so an empty block does not bind those
    // after it.
    if (!sound.pcm.empty() && format != sound.format)
        throw AudioError("channels or sample rate change within the sound");
    sound.format = format;

    // The check keeps `size` within the limit, so the capped reservation below still covers it.
    // Rounding up to a power of two, 5 MiB to 8 MiB for instance, spares a reallocation for every
    // block.
    const std::size_t size = sound.pcm.size() + block.samples.size();
    checkSoundSize(size);
    spendWork(decodedByteCost * block.samples.size());
    // The vector's own growth could reserve nearly twice the limit.
    sound.pcm.reserve(std::min(std::bit_ceil(size), maxResourceBytes));
    append(sound.pcm, block.samples);
}

} // namespace lumetra::adlib
