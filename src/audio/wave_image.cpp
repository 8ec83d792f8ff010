/*
 * Wraps PCM in a WAVE header and reads such an image back. Both directions work on one buffer: the
 * header is inserted before the samples, and parsing records where they lie instead of copying
 * them out.
 */
#include "audio/wave_image.h"

#include "audio/little_endian.h"
#include "audio/pcm.h"
#include "audio/riff.h"

namespace lumetra::adlib {
namespace {

void appendChunkHeader(Bytes& image, std::string_view id, std::size_t size) {
    append(image, asBytes(id));
    appendValue(image, static_cast<std::uint32_t>(size));
}

template <class T> T required(std::optional<T> part) {
    if (!part)
        throw AudioError("malformed WAVE image");
    return *part;
}

} // namespace

Bytes EncodePcmToWave(const WaveFormat& format, Bytes pcm) {
    checkSoundSize(pcm.size());
    // Counts everything behind the RIFF id and size: 4 + 16 + 18 bytes and the samples. The whole
    // header is thus 46 bytes, which fits the spare room that toPcm16 reserves.
    const std::size_t riffSize = waveId.size() + 2 * chunkHeaderSize + WaveFormat::recordSize + pcm.size();
    Bytes header;
    appendChunkHeader(header, riffId, riffSize);
    append(header, asBytes(waveId));
    appendChunkHeader(header, formatChunkId, WaveFormat::recordSize);
    format.write(header);
    appendChunkHeader(header, dataChunkId, pcm.size());
    pcm.reserve(header.size() + pcm.size()); // Inserting alone would double it.
    pcm.insert(pcm.begin(), header.begin(), header.end());
    return pcm;
}

WaveInfo ParseWave(Bytes image) {
    WaveChunks chunks = required(WaveChunks::open(image));
    const WaveFormat format = required(WaveFormat::read(required(chunks.find(formatChunkId)).data));
    const ByteView data = required(chunks.find(dataChunkId)).data;
    if (format.formatTag != FormatTag::Pcm || (format.bitsPerSample != 8 && format.bitsPerSample != 16))
        throw AudioError("WAVE image isn't 8-bit or 16-bit PCM");
    // Together with the test for 8 or 16 bits, this rules out a zero divisor below.
    checkChannelsAndRate(format.channels, format.sampleRate);

    // Taken while the view and the image still share a buffer, before the image is moved out.
    const auto dataOffset = static_cast<std::size_t>(data.data() - image.data());
    // Partial blocks are not counted: 10 bytes of 16-bit stereo make 2 samples per channel.
    const auto samplesPerChannel = static_cast<std::uint32_t>(data.size() / format.bytesPerSample() / format.channels);
    return {std::move(image), format, dataOffset, data.size(), samplesPerChannel};
}

} // namespace lumetra::adlib
