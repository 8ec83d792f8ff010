#include "platform/audio/ffmpeg_input.h"
#include "support/sound_files.h"

#include <gmock/gmock.h>

namespace lumetra {
namespace {

/// An ID3v2.3 tag whose frames are all text of their own name, as many as an editor likes.
Bytes id3v2Tag(int frames) {
    Bytes body;
    for (int i = 0; i < frames; ++i) {
        const std::string text = '\0' + std::to_string(i) + '\0';
        append(
            body,
            joined({toBytes(asBytes("TXXX")), {0, 0, 0, std::uint8_t(text.size())}, Bytes(2), toBytes(asBytes(text))}));
    }
    const std::size_t size = body.size();
    const Bytes header = {'I',
                          'D',
                          '3',
                          3,
                          0,
                          0,
                          std::uint8_t(size >> 21 & 0x7F),
                          std::uint8_t(size >> 14 & 0x7F),
                          std::uint8_t(size >> 7 & 0x7F),
                          std::uint8_t(size & 0x7F)};
    return joined({header, body});
}

TEST(FfmpegInput, LeavesOutTheTagsAndThePaddingBeforeTheSoundInAnyOrder) {
    const Bytes sound = {0xFF, 0xFB, 0x90, 0x44, 0, 0, 'I', 'D', '3'};
    for (const Bytes& file : {joined({id3v2Tag(0), Bytes(1), id3v2Tag(20), sound}),
                              joined({Bytes(3000), id3v2Tag(20), Bytes(7), id3v2Tag(1), sound}),
                              joined({id3v2Tag(2), id3v2Tag(0), Bytes(1), sound}), sound})
        EXPECT_EQ(toBytes(withoutLeadingTags(file)), sound);
}

} // namespace
} // namespace lumetra
