/*
 * Cuts a prepared sound into blocks, one for each timeline frame from the control's own on.
 * streamOf() works out the samples in a block from the frame rate, fills in the head and calls the
 * addBlocks() that fits the content, PCM or MP3. Trimming shortens the stream silently, while
 * running past the highest frame number is an error. buildSoundStream() reports failures against
 * the sound's source.
 */
#include "movie/writer/sound_stream.h"

namespace lumetra {
namespace {

using namespace SwfLib;

constexpr std::size_t untrimmed = SIZE_MAX;

// An explicit trim frame wins over trimming to the clip. With trimFrames 10 and the control on
// frame 4, 6 blocks are left; a trim frame before the control's own does not trim.
std::size_t blocksBeforeTrim(const SWFStreamingSound& control, int firstFrame, int clipFrames) {
    if (control.trimFrames != 0)
        return control.trimFrames >= firstFrame ? control.trimFrames - firstFrame : untrimmed;
    return control.trimToMovie ? clipFrames - firstFrame : untrimmed;
}

void chargeBlock(SoundStream& stream, std::size_t size) {
    constexpr double blockCost = 500, byteCost = 1;
    // Both addBlocks() charge before they build a block. The fixed part makes many tiny blocks
    // count: 100 bytes cost 600.
    spendWork(blockCost + byteCost * size);
    stream.memory.addRecords<SwfTagSoundStreamBlock>();
    stream.memory.addContent(size);
}

void addBlocks(SoundStream& stream, const adlib::WaveInfo& wave, int samplesPerBlock, std::size_t maxBlocks) {
    const std::size_t blockSize = wave.format.bytesPerSample() * wave.format.channels * samplesPerBlock;
    // 8-bit PCM is unsigned with its middle at 128. The last block is filled up with silence, so
    // that all have the same size.
    const std::uint8_t silence = wave.format.bitsPerSample == 8 ? 128 : 0;
    for (ByteView rest = wave.samples(); !rest.empty() && stream.blocks.size() < maxBlocks;) {
        const ByteView taken = rest.first(std::min(blockSize, rest.size()));
        chargeBlock(stream, blockSize);
        std::ranges::copy(taken, stream.blocks.emplace_back(blockSize, silence).begin());
        rest = rest.subspan(taken.size());
    }
}

/// A block holds whole MP3 frames, and says by how many samples they lag behind the timeline.
void addBlocks(SoundStream& stream, const adlib::Mp3Info& mp3, int samplesPerBlock, std::size_t maxBlocks) {
    const std::int64_t samplesPerFrame = mp3.samplesPerFrame, frameCount = std::ssize(mp3.frames);
    for (std::int64_t first = 0, due = 0; first < frameCount && stream.blocks.size() < maxBlocks;) {
        // With 1152 samples a frame and 1837 a block, the first block takes 1 frame with seek 0,
        // the second 2 frames with seek 685, and the third starts at frame 3 with seek 218. When
        // blocks are shorter than a frame, some hold no frames.
        const std::int64_t seek = due - first * samplesPerFrame;
        due += samplesPerBlock;
        const std::int64_t count = std::min(frameCount, (due - 1) / samplesPerFrame) - first;
        const ByteView frames = mp3.frameBytes(first, count);

        // The 4 bytes are the two 16-bit fields written ahead of the frames.
        const std::size_t size = 4 + frames.size();
        chargeBlock(stream, size);
        SwfOutputStream block(size);
        block.writeU16(count * samplesPerFrame, "The number of samples per frame");
        block.writeS16(seek);
        block.writeBytes(frames);
        stream.blocks.push_back(std::move(block).finish());
        first += count;
    }
}

SoundStream streamOf(const PreparedSound& sound, float frameRate, std::size_t maxBlocks, std::size_t framesLeft) {
    // 44100 Hz at 24 frames a second gives 1837, the half sample being dropped. A frame rate of 0
    // or less gives 0, which the check below refuses, as it does a count beyond 16 bits.
    const int samplesPerBlock = frameRate > 0 ? truncateToInt(sound.sampleRate / frameRate) : 0;
    if (samplesPerBlock < 1 || samplesPerBlock > UINT16_MAX)
        throwTooLarge("The number of samples per frame");

    SoundStream stream{std::make_unique<SwfTagSoundStreamHead2>()};
    stream.head->stream = stream.head->playback = sound.format;
    stream.head->playback.format = {}; // These bits are reserved in the playback format.
    stream.head->samplesPerBlock = samplesPerBlock;
    // One block more than fits is allowed, so that the check below can tell a sound that is too
    // long from one that ends on the last frame.
    std::visit(
        [&](const auto& content) { addBlocks(stream, content, samplesPerBlock, std::min(maxBlocks, framesLeft + 1)); },
        sound.content);
    if (stream.blocks.size() > framesLeft)
        throwTooLarge("The number of frames");
    return stream;
}

} // namespace

std::optional<SoundStream> buildSoundStream(SWFWriter& writer, const SWFStreamingSound& control, int firstFrame,
                                            int clipFrames) try {
    const auto sound = writer.prepareSound(control.sound);
    if (!sound)
        return std::nullopt;
    return streamOf(*sound, writer.movie().frameRate, blocksBeforeTrim(control, firstFrame, clipFrames),
                    maxFrameCount - firstFrame);
} catch (const SwfException& failure) {
    control.sound.source.fail(SWFError::InvalidContent, failure.what());
    return std::nullopt;
} catch (const OverBudget& failure) {
    control.sound.source.fail(SWFError::InvalidContent, failure.what());
    return std::nullopt;
}

} // namespace lumetra
