// The decoders called in the tests' terms.
#pragma once

#include "audio/decoder.h"
#include "support/sound_files.h"

#include <gmock/gmock.h>

namespace lumetra::adlib {

/// Also holds every result to a format record that describes it.
inline TestSound decode(SoundFormat format, ByteView file, std::uint32_t requestedRate = 0) {
    // The fixed name turns up in the messages, so that tests can compare them in full.
    const PcmSound sound = CAudioDecoderManager::CreateDecoder(format)->Decode(file, "NAME", requestedRate);
    const WaveFormat& record = sound.format;
    EXPECT_EQ(record.formatTag, FormatTag::Pcm);
    EXPECT_EQ(record.bitsPerSample, 16);
    // Samples have 16 bits, so a stereo frame takes 4 bytes, and the data must hold whole frames.
    EXPECT_EQ(record.blockAlign, record.channels * 2);
    EXPECT_EQ(record.bytesPerSecond, record.sampleRate * record.blockAlign);
    EXPECT_EQ(sound.pcm.size() % record.blockAlign, 0u);
    return TestSound::fromPcm(sound.pcm, record.sampleRate, record.channels);
}

// The try block spans the whole body. Only AudioError becomes text, so any other exception reaches
// the test.
inline std::string failureOf(SoundFormat format, ByteView file, std::uint32_t requestedRate = 0) try {
    decode(format, file, requestedRate);
    return "no failure";
} catch (const AudioError& error) {
    return error.what();
}

inline void expectTone(const TestSound& sound, const std::vector<double>& pitches) {
    // Leaves this function at once on a mismatch, so the loop never reads past the end of
    // `pitches`. The calling test carries on.
    ASSERT_EQ(sound.channels, pitches.size());
    for (unsigned channel = 0; channel < sound.channels; ++channel)
        EXPECT_NEAR(measurePitch(sound, channel), pitches[channel], 2) << "channel " << channel;
}

} // namespace lumetra::adlib
