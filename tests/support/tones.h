// Sine tones to feed the sound code with, and the measures that tell whether one has come through.
#pragma once

#include "platform/bytes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace lumetra {

/// 16-bit samples, the channels interleaved.
struct TestSound {
    std::uint32_t sampleRate = 0;
    unsigned channels = 1;
    std::vector<std::int16_t> samples;

    static TestSound fromPcm(ByteView pcm, std::uint32_t sampleRate, unsigned channels) {
        TestSound sound{sampleRate, channels, std::vector<std::int16_t>(pcm.size() / 2)};
        std::copy_n(pcm.begin(), sound.pcm().size(), reinterpret_cast<std::uint8_t*>(sound.samples.data()));
        return sound;
    }

    ByteView pcm() const { return {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2}; }
    std::size_t length() const { return samples.size() / channels; }
    double seconds() const { return static_cast<double>(length()) / sampleRate; }
    int at(std::size_t index, unsigned channel) const { return samples[index * channels + channel]; }
};

constexpr double toneAmplitude = 16000;

/// One channel for each pitch, in Hz.
inline TestSound makeTone(std::uint32_t sampleRate, double seconds, const std::vector<double>& pitches) {
    TestSound sound{sampleRate, static_cast<unsigned>(pitches.size())};
    for (long i = 0; i < std::lround(seconds * sampleRate); ++i) {
        for (const double pitch : pitches) {
            const double phase = 2 * std::numbers::pi * pitch * static_cast<double>(i) / sampleRate;
            sound.samples.push_back(static_cast<std::int16_t>(toneAmplitude * std::sin(phase)));
        }
    }
    return sound;
}

/// The pitch in Hz of a tone from `makeTone`; 0 when there is none, or it has lost half its amplitude. Only full swings
/// count, so the silence and the noise that codecs add do not disturb it.
inline double measurePitch(const TestSound& sound, unsigned channel = 0) {
    constexpr double threshold = toneAmplitude / 2;
    std::vector<std::size_t> rises;
    bool low = false;
    for (std::size_t i = 0; i < sound.length(); ++i) {
        const int sample = sound.at(i, channel);
        if (low && sample > threshold)
            rises.push_back(i);
        if (std::abs(sample) > threshold)
            low = sample < 0;
    }
    if (rises.size() < 2)
        return 0;
    return static_cast<double>((rises.size() - 1) * sound.sampleRate) / static_cast<double>(rises.back() - rises[0]);
}

} // namespace lumetra
