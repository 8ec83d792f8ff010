/*
 * Writes a whole sound as one definition tag, from the PCM or MP3 content that the writer has
 * prepared. The content is charged to the writer's memory before its bytes are put into the tag. A
 * sound that could not be prepared gives noCharacter.
 */
#include "movie/writer/writer.h"

namespace lumetra {

CharacterId writeSound(SWFWriter& writer, SWFSound& sound) try {
    const auto prepared = writer.prepareSound(sound);
    if (!prepared)
        return noCharacter;

    auto tag = std::make_unique<SwfLib::SwfTagDefineSound>(prepared->format, 0);
    if (const auto* wave = std::get_if<adlib::WaveInfo>(&prepared->content)) {
        writer.memory().addContent(wave->dataSize);
        tag->sampleCount = wave->samplesPerChannel;
        tag->soundData = toBytes(wave->samples());
    } else {
        const auto& mp3 = std::get<adlib::Mp3Info>(prepared->content);
        writer.memory().addContent(mp3.data.size());
        tag->sampleCount = mp3.totalSamples();
        // In SWF a 16-bit count precedes the MP3 frames, so they are appended after it.
        tag->soundData = {0, 0}; // The number of samples to skip.
        append(tag->soundData, mp3.frameBytes(0, mp3.frames.size()));
    }
    return writer.addDefinition(std::move(tag));
} catch (const OverBudget& failure) {
    sound.source.fail(SWFError::InvalidContent, failure.what());
    return noCharacter;
}

} // namespace lumetra
