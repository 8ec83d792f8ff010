#include "platform/audio/ffmpeg_decoder.h"
#include "platform/audio/ffmpeg_library.h"
#include "platform/scoped_value.h"
#include "support/sound_files.h"

#include <gmock/gmock.h>

namespace lumetra {
namespace {

using namespace std::chrono_literals;

TEST(FfmpegDemuxer, EndsADecodeThatOutlastsTheProcessorTimeOfTheLoad) {
    const Bytes second = runFfmpeg(wavFile(makeTone(22050, 1, {440})), "-write_xing 0 -id3v2_version 0 -f mp3");
    Bytes minutes;
    for (int i = 0; i < 600; ++i)
        append(minutes, second);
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

} // namespace
} // namespace lumetra
