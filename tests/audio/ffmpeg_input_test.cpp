#include "platform/audio/ffmpeg_input.h"
#include "support/sound_files.h"

#include <gmock/gmock.h>

namespace lumetra {
namespace {

using namespace std::string_view_literals;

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

/// What the demuxer reads of the file, read a few bytes at a time as well as at once. Each read fills its own buffer,
/// and nothing past the room that it is given.
Bytes demuxed(ByteView file, AudioContainer container) {
    const DemuxerInput input(file, container);
    Bytes whole(input.size() + 10);
    EXPECT_EQ(input.read(0, whole), input.size());
    whole.resize(input.size());
    constexpr std::uint8_t untouched = 0xEE;
    for (const std::size_t step : {1, 3, 7}) {
        Bytes inSteps;
        for (std::size_t at = 0; at < whole.size(); at += step) {
            Bytes buffer(step + 16, untouched);
            const std::size_t count = input.read(at, std::span(buffer).first(step));
            EXPECT_EQ(count, std::min(step, whole.size() - at));
            EXPECT_EQ(std::ranges::count(std::span(buffer).subspan(count), untouched), buffer.size() - count) << at;
            inSteps.insert(inSteps.end(), buffer.begin(), buffer.begin() + count);
        }
        EXPECT_EQ(inSteps, whole) << step;
    }
    EXPECT_EQ(input.read(input.size(), whole), 0u);
    return whole;
}

TEST(FfmpegInput, ShowsTheDemuxerOnlyTheChunksOfAWaveFileThatTellHowToReadTheSound) {
    const Bytes format = formatRecord(2, 1, 22050, 4), fact = littleEndian(1000, 4), samples(99, 0x77);
    const Bytes info = riffChunk("INFO", joined({riffChunk("INAM", asBytes("name")), riffChunk("IART", asBytes("x"))}));
    // The samples are odd in number, so a pad byte follows them, and the file ends with a chunk's header alone.
    const auto file = [&](std::string_view list, std::string_view id3, std::string_view bext, std::string_view last) {
        return riffWave({riffChunk("fmt ", format), riffChunk(list, info), riffChunk(id3, asBytes("ID3 tag")),
                         riffChunk("fact", fact), riffChunk(bext, Bytes(602)), riffChunk("data", samples),
                         riffChunk(last, {})});
    };
    EXPECT_EQ(demuxed(file("LIST", "id3 ", "bext", "LIST"), AudioContainer::Wave),
              file("JUNK", "JUNK", "JUNK", "JUNK"));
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

    // Wherever they stand, and in whatever order.
    const std::string_view marker = "\x01\xCD\x87\xF4\x51\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65"sv,
                           title = "\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"sv;
    const auto asf = [](std::string_view first, std::string_view second) {
        return joined({Bytes(5, 'x'), toBytes(asBytes(first)), Bytes(3, 'x'), toBytes(asBytes(second)), Bytes(5, 'x')});
    };
    EXPECT_EQ(demuxed(asf(marker, title), AudioContainer::Asf), asf(padding, padding));
}

} // namespace
} // namespace lumetra
