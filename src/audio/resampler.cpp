/*
 * Changes a sound's sample rate by linear interpolation. ConvertPcm settles the target rate,
 * returns the sound untouched when it already has it, and otherwise sizes a new buffer that
 * resampleChannel fills one channel at a time. Input and output share channel count and sample
 * width, so one offset calculation serves both.
 */
#include "audio/resampler.h"

#include "audio/little_endian.h"
#include "platform/budget.h"

#include <algorithm>
#include <array>

namespace lumetra::adlib {
namespace {

constexpr std::array<std::uint32_t, 4> swfRates = {5512, 11025, 22050, 44100};

std::size_t samplesPerChannel(const PcmSound& sound) {
    return sound.pcm.size() / sound.format.blockAlign;
}

/// Where an input sample falls in the output. Multiplying first keeps the result exact however long the sound is.
std::uint64_t outputPosition(std::size_t index, const WaveFormat& from, const WaveFormat& to) {
    // The fraction is cut off: from 44100 to 22050, input samples 2 and 3 both fall on position 1.
    return static_cast<std::uint64_t>(static_cast<double>(index) * to.sampleRate / from.sampleRate);
}

/// Draws a straight line from each input sample to the next. Of those that fall on one position the last stays, and
/// the positions behind the final one stay silent.
void resampleChannel(const PcmSound& input, PcmSound& output, unsigned channel) {
    const auto offsetOf = [&](std::size_t index) {
        return index * input.format.blockAlign + channel * sizeof(std::int16_t);
    };
    const auto sampleAt = [&](std::size_t index) -> float { return loadAt<std::int16_t>(input.pcm, offsetOf(index)); };
    const std::size_t inputCount = samplesPerChannel(input);
    const std::size_t outputCount = samplesPerChannel(output);

    std::size_t start = 0;
    for (std::size_t next = 1; next < inputCount; ++next) {
        const std::size_t end = outputPosition(next, input.format, output.format);
        float value = sampleAt(next - 1);
        // Samples that share a position have no distance to divide by, so the slope is 0. Doubling
        // the rate of samples 0 and 100 gives a slope of 50 and writes 0, 50 and 100.
        const float slope = end == start ? 0 : (sampleAt(next) - value) / static_cast<float>(end - start);
        // The end position is written too, and the next line starts there again. It can equal
        // `outputCount`: three samples at half the rate make one output sample, yet the last input
        // falls on position 1.
        for (std::size_t position = start; position <= end && position < outputCount; ++position, value += slope) {
            // Adding the slope repeatedly can carry rounding errors past the 16-bit range.
            const auto sample = static_cast<std::int16_t>(std::clamp<float>(value, INT16_MIN, INT16_MAX));
            storeAt(output.pcm, offsetOf(position), sample);
        }
        start = end;
    }
}

} // namespace

std::uint32_t RoundUpToSwfRate(std::uint32_t rate) {
    // Capping the rate at 44100 means that the search always finds an entry to dereference.
    return *std::ranges::lower_bound(swfRates, std::min(rate, swfRates.back()));
}

PcmSound ConvertPcm(PcmSound sound, std::uint32_t requestedRate) {
    const WaveFormat& format = sound.format;
    checkChannelsAndRate(format.channels, format.sampleRate);
    const std::uint32_t rate = RoundUpToSwfRate(requestedRate != 0 ? requestedRate : format.sampleRate);
    if (rate == format.sampleRate)
        return sound;

    PcmSound output{WaveFormat::pcm16(format.channels, rate)};
    const std::size_t count = samplesPerChannel(sound);
    // A line needs two samples; a shorter sound comes out empty, but with the new rate.
    if (count < 2)
        return output;
    const std::uint64_t size = outputPosition(count, format, output.format) * output.format.blockAlign;
    checkSoundSize(size);
    constexpr double byteCost = 3;
    spendWork(byteCost * (sound.pcm.size() + size));
    output.pcm.resize(size);
    for (unsigned channel = 0; channel < format.channels; ++channel)
        resampleChannel(sound, output, channel);
    return output;
}

} // namespace lumetra::adlib
