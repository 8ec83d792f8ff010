/*
 * Checks that work on a file through FFmpeg ends with OverBudget once the thread's processor time
 * passes the deadline in the global budget: during a whole decode, while a file is opened, and
 * between packets. Input files are made and the libraries loaded before a deadline is set, so that
 * neither uses up the time under test.
 */
#include "platform/audio/ffmpeg_decoder.h"
#include "platform/audio/ffmpeg_demuxer.h"
#include "platform/audio/ffmpeg_library.h"
#include "platform/scoped_value.h"
#include "support/sound_files.h"

#include <gmock/gmock.h>

namespace lumetra {
namespace {

using namespace std::chrono_literals;

/// Ten minutes, which take FFmpeg about a second to decode.
Bytes minutesOfMp3() {
    // A Xing header would count the frames of this one second only. Without it and without an ID3
    // tag, the copies join into one plain run of frames.
    const Bytes second = runFfmpeg(wavFile(makeTone(22050, 1, {440})), "-write_xing 0 -id3v2_version 0 -f mp3");
    Bytes minutes;
    for (int i = 0; i < 600; ++i)
        append(minutes, second);
    return minutes;
}

TEST(FfmpegDemuxer, EndsADecodeThatOutlastsTheProcessorTimeOfTheLoad) {
    const Bytes minutes = minutesOfMp3();
    ffmpeg(); // Loading the libraries takes longer than the time given.
    // A sink that charges nothing leaves the demuxer's reads as the only place to look at the time.
    const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime() + 20ms});
    try {
        decodeWithFfmpeg(minutes, AudioContainer::Mp3, [](const PcmBlock&) {});
        ADD_FAILURE() << "decoded to the end";
    } catch (const OverBudget& failure) {
        EXPECT_THAT(failure.what(), testing::HasSubstr("processor time"));
    }
}

TEST(FfmpegDemuxer, SaysThatTheProcessorTimeStoppedItWhileOpeningAndBetweenPackets) {
    const TestSound tone = makeTone(44100, 20, {440, 660});
    const std::tuple<AudioContainer, const char*, Bytes> files[] = {
        {AudioContainer::Mp3, "mp3", minutesOfMp3()},
        {AudioContainer::Wave, "wav", runFfmpeg(wavFile(tone), "-c:a adpcm_ms -f wav")},
        {AudioContainer::Asf, "asf", wmaFile(tone)},
    };
    ffmpeg();
    // Reads the clock at each call, so the deadline has been reached by the time the demuxer looks
    // at it.
    const auto past = [] { return Budget{.processorDeadline = threadProcessorTime()}; };
    for (const auto& [container, name, file] : files) {
        {
            const ScopedValue limits(budget, past());
            EXPECT_THROW(FfmpegDemuxer(DemuxerInput(file, container), name), OverBudget) << name;
        }
        const ScopedValue limits(budget, Budget{});
        FfmpegDemuxer demuxer(DemuxerInput(file, container), name);
        ASSERT_NE(demuxer.nextPacket(), nullptr) << name;
        budget = past();
        // Loops because packets may still come from data already read. Reaching the end without a
        // throw fails the test.
        EXPECT_THROW(while (demuxer.nextPacket()){}, OverBudget) << name;
    }
}

} // namespace
} // namespace lumetra
