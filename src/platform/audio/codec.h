// What the audio codecs share: the form in which they deliver sound, and their failure.
#pragma once

#include "platform/budget.h"
#include "platform/bytes.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace lumetra {

static_assert(std::endian::native == std::endian::little, "samples pass between files and codecs unswapped");

/// A run of 16-bit samples, the channels interleaved. The bytes last until the sink returns.
struct PcmBlock {
    unsigned channels = 0;
    std::uint32_t sampleRate = 0;
    ByteView samples;
};

/// Takes a sound block by block, and stops the decoder by throwing. The first block is empty and tells the format.
using PcmSink = std::function<void(const PcmBlock&)>;

/// What a file costs even if nothing of it decodes. The sink pays for the sound.
inline void chargeDecoder(ByteView file) {
    constexpr double setUpCost = 2'000'000, byteCost = 20;
    spendWork(setUpCost + byteCost * file.size());
}

enum class CodecStep { LoadLibrary, OpenFile, CheckHeaders, FindAudio, FindCodec, OpenCodec, Convert };

class CodecError : public std::runtime_error {
public:
    CodecError(CodecStep step, int code, const std::string& message = "audio codec failure")
        : std::runtime_error(message), step_(step), code_(code) {}

    CodecStep step() const { return step_; }
    /// The library's own result.
    int code() const { return code_; }

private:
    CodecStep step_;
    int code_;
};

/// Passes on a library's result unless it is negative.
inline int checkCodecResult(int result, CodecStep step) {
    if (result < 0)
        throw CodecError(step, result);
    return result;
}

} // namespace lumetra
