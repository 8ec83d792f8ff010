/*
 * Reads and writes sound definitions, the settings for starting a sound, button sounds and the
 * parts of a streamed sound. SwfSound packs format, rate, sample size and channels into exactly
 * one byte, so no flush is needed after it. SwfSoundInfo starts with a flag byte that tells which
 * optional fields follow. The audio data itself is carried as raw bytes and not decoded.
 */
#include "swf/sound_tags.h"

#include "swf/bit_fields.h"

namespace lumetra::SwfLib {

SwfSound SwfSound::read(SwfInputStream& in) {
    // The braces fix the order of the reads. The byte 0x2B, or 0010 10 1 1, gives format 2, rate
    // 2, 16 bits and stereo.
    const SwfSound sound{static_cast<SoundCodec>(in.readBits(4)), static_cast<SoundRate>(in.readBits(2)), in.readBit(),
                         in.readBit()};
    // Speex stands apart from the other known formats, so the codes between Nellymoser and Speex
    // are refused, as are those above Speex.
    if (sound.format > SoundCodec::Nellymoser && sound.format != SoundCodec::Speex)
        throwMalformed("a sound has an unknown format");
    return sound;
}

void SwfSound::write(SwfOutputStream& out) const {
    out.writeBits(4, static_cast<int>(format), "A sound format");
    out.writeBits(2, static_cast<int>(rate), "A sample rate");
    out.writeBit(is16Bit);
    out.writeBit(stereo);
}

// The initializers read from the stream, and C++ runs them in the order in which the members are
// declared. That order must stay the order of the fields in the tag.
SwfTagDefineSound::SwfTagDefineSound(SwfInputStream& in)
    : SwfDefinitionTag(TagCode::DefineSound, in), sound(SwfSound::read(in)), sampleCount(in.readU32()),
      soundData(toBytes(in.readRestOfTag())) {}

void SwfTagDefineSound::writeBody(SwfOutputStream& out) const {
    out.writeU16(characterId);
    sound.write(out);
    out.writeU32(sampleCount, "A sound");
    out.writeBytes(soundData);
}

SwfSoundInfo SwfSoundInfo::read(SwfInputStream& in) {
    SwfSoundInfo info;
    bool hasInPoint, hasOutPoint, hasLoops, hasEnvelope;
    // The two sync flags go straight into the result, while the first four only tell what to read
    // next. write() packs the same six in the same order.
    unpackFlags(in.readU8(), hasInPoint, hasOutPoint, hasLoops, hasEnvelope, info.syncNoMultiple, info.syncStop);
    if (hasInPoint)
        info.inPoint = in.readU32();
    if (hasOutPoint)
        info.outPoint = in.readU32();
    if (hasLoops)
        info.loopCount = in.readU16();
    if (hasEnvelope) {
        // Created before the count is read, so an envelope of 0 points still exists and sets its
        // flag again when written.
        info.envelope.emplace();
        for (int count = in.readU8(); count > 0; --count)
            info.envelope->push_back({in.readU32(), in.readU16(), in.readU16()});
    }
    return info;
}

void SwfSoundInfo::write(SwfOutputStream& out) const {
    out.writeU8(packFlags(inPoint, outPoint, loopCount, envelope, syncNoMultiple, syncStop));
    if (inPoint)
        out.writeU32(*inPoint);
    if (outPoint)
        out.writeU32(*outPoint);
    if (loopCount)
        out.writeU16(*loopCount);
    if (envelope) {
        // The count is a single byte, so an envelope of more than 255 points throws.
        out.writeU8(std::ssize(*envelope), "A sound envelope");
        for (const SwfSoundEnvelope& point : *envelope) {
            out.writeU32(point.pos44);
            out.writeU16(point.leftLevel);
            out.writeU16(point.rightLevel);
        }
    }
}

SwfTagStartSound::SwfTagStartSound(SwfInputStream& in) : SwfTag(TagCode::StartSound) {
    in.readCharacterId(soundId);
    soundInfo = SwfSoundInfo::read(in);
}

void SwfTagStartSound::writeBody(SwfOutputStream& out) const {
    out.writeU16(soundId);
    soundInfo.write(out);
}

SwfTagDefineButtonSound::SwfTagDefineButtonSound(SwfInputStream& in) : SwfTag(TagCode::DefineButtonSound) {
    in.readCharacterId(buttonId);
    // Some producers stop after the last transition that has a sound.
    for (Transition& transition : transitions) {
        // An id missing at the end of the tag counts as 0, which means no sound. Such a transition
        // registers no reference and has no sound info behind it.
        transition.soundId = in.hasMoreInTag() ? in.readU16() : 0;
        if (transition.soundId != 0) {
            registerIdRef(transition.soundId);
            transition.soundInfo = SwfSoundInfo::read(in);
        }
    }
    in.checkInsideTag();
}

void SwfTagDefineButtonSound::writeBody(SwfOutputStream& out) const {
    out.writeU16(buttonId);
    // Each transition is written, with a 0 for one without a sound, so a tag that was cut short
    // comes out at full length.
    for (const Transition& transition : transitions) {
        out.writeU16(transition.soundId);
        if (transition.soundId != 0)
            transition.soundInfo.write(out);
    }
}

SwfStreamHeadTag::SwfStreamHeadTag(TagCode code, SwfInputStream& in)
    : SwfTag(code), playback(SwfSound::read(in)), stream(SwfSound::read(in)), samplesPerBlock(in.readU16()) {
    // Authoring tools leave the latency out of a head that has no blocks.
    if (stream.format == SoundCodec::Mp3 && in.hasMoreInTag())
        latencySeek = in.readS16();
}

void SwfStreamHeadTag::writeBody(SwfOutputStream& out) const {
    playback.write(out);
    stream.write(out);
    out.writeU16(samplesPerBlock, "The number of samples per frame");
    // Written for each MP3 stream, also when the head was read without a latency. Such a head
    // grows by two bytes, while for other formats the field is neither read nor written.
    if (stream.format == SoundCodec::Mp3)
        out.writeS16(latencySeek);
}

SwfTagSoundStreamBlock::SwfTagSoundStreamBlock(SwfInputStream& in)
    : SwfTagSoundStreamBlock(toBytes(in.readRestOfTag())) {
    // Set after the delegated constructor has taken the bytes, so it marks blocks that come from a
    // stream; a block built directly from bytes does not pass through here.
    longHeader = true;
}

} // namespace lumetra::SwfLib
