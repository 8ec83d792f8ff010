#include "platform/audio/vorbis_decoder.h"

#include "platform/audio/vorbis_setup.h"
#include "platform/handle.h"

#include <algorithm>
#include <array>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace lumetra {
namespace {

constexpr int littleEndianSamples = 0;
constexpr int signedSamples = 1;
constexpr std::size_t blockBytes = 16384;

std::size_t readItems(void* target, std::size_t itemSize, std::size_t count, void* source) {
    ByteView& unread = *static_cast<ByteView*>(source);
    count = std::min(count, unread.size() / itemSize);
    std::copy_n(unread.begin(), count * itemSize, static_cast<std::uint8_t*>(target));
    unread = unread.subspan(count * itemSize);
    return count;
}

PcmBlock inCurrentFormat(OggVorbis_File& stream, ByteView samples) {
    constexpr int currentLink = -1;
    const vorbis_info& info = *ov_info(&stream, currentLink);
    return {static_cast<unsigned>(info.channels), static_cast<std::uint32_t>(info.rate), samples};
}

} // namespace

void decodeVorbis(ByteView file, const PcmSink& sink) {
    chargeDecoder(file);
    const HeldMemory setUp = chargeVorbisSetUp(file);
    // Given a way to seek, vorbisfile would first index a chained file, recursing once for every link.
    const ov_callbacks forwardOnly{.read_func = readItems};
    OggVorbis_File stream;
    checkCodecResult(ov_open_callbacks(&file, &stream, nullptr, 0, forwardOnly), CodecStep::OpenFile);
    const Handle<OggVorbis_File, ov_clear> opened(&stream);

    sink(inCurrentFormat(stream, {}));
    alignas(std::int16_t) std::array<char, blockBytes> block;
    while (const auto result = static_cast<int>(ov_read(&stream, block.data(), blockBytes, littleEndianSamples,
                                                        sizeof(std::int16_t), signedSamples, nullptr))) {
        if (result == OV_HOLE)
            continue;
        const std::size_t size = checkCodecResult(result, CodecStep::Convert);
        sink(inCurrentFormat(stream, asBytes({block.data(), size})));
    }
}

} // namespace lumetra
