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

/// What the demuxer reads of the file, read a few bytes at a time as well as at once.
Bytes demuxed(ByteView file, AudioContainer container) {
    const DemuxerInput input(file, container);
    Bytes whole(input.size() + 10), inSteps(input.size());
    EXPECT_EQ(input.read(0, whole), input.size());
    whole.resize(input.size());
    for (std::size_t at = 0; at < inSteps.size(); at += 3)
        input.read(at, std::span(inSteps).subspan(at, std::min<std::size_t>(3, inSteps.size() - at)));
    EXPECT_EQ(inSteps, whole);
    EXPECT_EQ(input.read(input.size(), whole), 0u);
    return whole;
}

TEST(FfmpegInput, ShowsTheDemuxerOnlyTheChunksOfAWaveFileThatTellHowToReadTheSound) {
    const Bytes format = formatRecord(2, 1, 22050, 4), fact = littleEndian(1000, 4), samples(99, 0x77);
    const Bytes info = riffChunk("INFO", joined({riffChunk("INAM", asBytes("name")), riffChunk("IART", asBytes("x"))}));
    const auto file = [&](std::string_view list, std::string_view id3, std::string_view bext) {
        return riffWave({riffChunk("fmt ", format), riffChunk(list, info), riffChunk(id3, asBytes("ID3 tag")),
                         riffChunk("fact", fact), riffChunk(bext, Bytes(602)), riffChunk("data", samples)});
    };
    EXPECT_EQ(demuxed(file("LIST", "id3 ", "bext"), AudioContainer::Wave), file("JUNK", "JUNK", "JUNK"));
}

TEST(FfmpegInput, ShowsTheDemuxerNoMetadataOfAnAsfFile) {
    const Bytes file =
        runFfmpeg(wavFile(makeTone(8000, 0.2, {440})), "-c:a wmav2 -metadata title=T -metadata a=b -f asf");
    const std::string_view padding = "\x74\xD4\x06\x18\xDF\xCA\x09\x45\xA4\xBA\x9A\xAB\xCB\x96\xAA\xE8";
    const Bytes seen = demuxed(file, AudioContainer::Asf);
    ASSERT_EQ(seen.size(), file.size());
    std::size_t masked = 0;
    for (std::size_t at = 0; at < file.size(); ++at)
        if (seen[at] != file[at]) {
            EXPECT_EQ(asText(seen).substr(at, padding.size()), padding) << at;
            at += padding.size() - 1;
            ++masked;
        }
    // Title and the like, and the rest of the tags.
    EXPECT_EQ(masked, 2u);
}

} // namespace
} // namespace lumetra
