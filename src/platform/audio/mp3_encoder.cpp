#include "platform/audio/mp3_encoder.h"

#include "platform/budget.h"
#include "platform/handle.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include <lame/lame.h>

namespace lumetra {
namespace {

using Lame = Handle<lame_global_flags, lame_close>;

constexpr std::size_t chunkSamplesPerChannel = 4608;

constexpr double setUpCost = 2'000'000;
constexpr double byteCost = 70; ///< Of the samples, at the higher of the two rates.

void discardMessage(const char*, va_list) {}

Lame openEncoder(const PcmBlock& sound, std::uint32_t outputRate, unsigned kilobitsPerSecond) {
    // While it sets an encoder up, LAME fills process-wide tables without a lock of its own.
    static std::mutex setUp;
    const std::scoped_lock lock(setUp);

    Lame encoder(lame_init());
    lame_t flags = encoder.get();
    if (!flags)
        throw std::bad_alloc();
    lame_set_errorf(flags, discardMessage);
    lame_set_debugf(flags, discardMessage);
    lame_set_msgf(flags, discardMessage);

    checkCodecResult(lame_set_num_channels(flags, static_cast<int>(sound.channels)), CodecStep::OpenCodec);
    checkCodecResult(lame_set_in_samplerate(flags, static_cast<int>(sound.sampleRate)), CodecStep::OpenCodec);
    checkCodecResult(lame_set_out_samplerate(flags, static_cast<int>(outputRate)), CodecStep::OpenCodec);
    lame_set_mode(flags, sound.channels == 1 ? MONO : STEREO);
    lame_set_brate(flags, static_cast<int>(kilobitsPerSecond));
    lame_set_original(flags, false);
    lame_set_bWriteVbrTag(flags, false);
    // A player may join a stream at any block, so no frame may borrow bits from those before it.
    lame_set_disable_reservoir(flags, true);
    checkCodecResult(lame_init_params(flags), CodecStep::OpenCodec);
    return encoder;
}

/// LAME's documented worst case is 1.25 bytes for each sample that it puts out, and 7200 more.
std::size_t worstCaseChunkBytes(lame_t flags) {
    const std::size_t samples = chunkSamplesPerChannel * lame_get_out_samplerate(flags) / lame_get_in_samplerate(flags);
    return samples * 5 / 4 + 7200;
}

int encodeChunk(lame_t flags, std::span<short> samples, Bytes& output) {
    const int channels = lame_get_num_channels(flags);
    const int count = static_cast<int>(samples.size()) / channels;
    const int room = static_cast<int>(output.size());
    return channels == 1 ? lame_encode_buffer(flags, samples.data(), nullptr, count, output.data(), room)
                         : lame_encode_buffer_interleaved(flags, samples.data(), count, output.data(), room);
}

} // namespace

Bytes encodeMp3(const PcmBlock& sound, std::uint32_t outputRate, unsigned kilobitsPerSecond) {
    spendWork(setUpCost + byteCost * sound.samples.size() * std::max(1.0, 1.0 * outputRate / sound.sampleRate));
    const Lame encoder = openEncoder(sound, outputRate, kilobitsPerSecond);
    Bytes mp3;
    Bytes output(worstCaseChunkBytes(encoder.get()));
    const auto keep = [&](int written) {
        append(mp3, ByteView(output).first(checkCodecResult(written, CodecStep::Convert)));
    };

    // LAME wants its input aligned and writable, which the caller's bytes need not be. A long sound takes it seconds
    // after the one charge, so the processor time is looked at between chunks.
    std::vector<short> chunk(chunkSamplesPerChannel * sound.channels);
    for (ByteView rest = sound.samples; rest.size() >= sizeof(short);) {
        checkProcessorTime();
        const auto samples = std::span(chunk).first(std::min(chunk.size(), rest.size() / sizeof(short)));
        std::memcpy(samples.data(), rest.data(), samples.size_bytes());
        rest = rest.subspan(samples.size_bytes());
        keep(encodeChunk(encoder.get(), samples, output));
    }
    keep(lame_encode_flush(encoder.get(), output.data(), static_cast<int>(output.size())));
    return mp3;
}

} // namespace lumetra
