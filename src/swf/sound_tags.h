// The tags of event sounds, button sounds and sound streams.
#pragma once

#include "swf/tag.h"

#include <array>
#include <optional>

namespace lumetra::SwfLib {

// The values count up from 0 to 6 and then jump to 11 for Speex, so 7 to 10 have no name. They are
// the codec numbers of the SWF format, so a new name needs its explicit number and the order must
// not change.
enum class SoundCodec : std::uint8_t {
    Pcm,
    Adpcm,
    Mp3,
    PcmLittleEndian,
    Nellymoser16k,
    Nellymoser8k,
    Nellymoser,
    Speex = 11
};
// Each step doubles the rate, so the values 0 to 3 are the format's two-bit rate code: 2 stands
// for 22050 Hz.
enum class SoundRate : std::uint8_t { Hz5512, Hz11025, Hz22050, Hz44100 };

// Describes samples without holding any. A defined sound carries one of these, and a stream head
// carries two.
struct SwfSound {
    SoundCodec format = SoundCodec::Pcm;
    SoundRate rate = SoundRate::Hz5512;
    bool is16Bit = false;
    bool stereo = false;

    static SwfSound read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

struct SwfTagDefineSound final : SwfDefinitionTag {
    SwfSound sound;
    // Signed and 64 bits wide, so it holds any unsigned 32-bit count without wrapping.
    std::int64_t sampleCount;
    Bytes soundData;

    // Takes the next free character id through the base class and leaves `soundData` empty for the
    // caller to fill.
    SwfTagDefineSound(const SwfSound& sound, std::int64_t sampleCount)
        : SwfDefinitionTag(TagCode::DefineSound), sound(sound), sampleCount(sampleCount) {}
    explicit SwfTagDefineSound(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfSoundEnvelope {
    // Counted in samples at 44.1 kHz whatever the rate of the sound itself, so one second in is
    // 44100 even for a 22050 Hz sound.
    std::uint32_t pos44;
    std::uint16_t leftLevel, rightLevel;
};
using SwfSoundEnvelopes = SwfVector<SwfSoundEnvelope>;

struct SwfSoundInfo {
    bool syncStop = false;
    bool syncNoMultiple = false;
    // An empty optional means that the value is absent, which differs from a value of zero that is
    // present.
    std::optional<std::uint32_t> inPoint, outPoint;
    std::optional<std::uint16_t> loopCount;
    std::optional<SwfSoundEnvelopes> envelope;

    static SwfSoundInfo read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

struct SwfTagStartSound final : SwfTag {
    CharacterId soundId;
    SwfSoundInfo soundInfo;

    explicit SwfTagStartSound(CharacterId soundId) : SwfTag(TagCode::StartSound), soundId(soundId) {}
    explicit SwfTagStartSound(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagDefineButtonSound final : SwfTag {
    // The index in `transitions` decides which mouse event plays the sound, so an unused event
    // keeps its place with a zero id.
    struct Transition {
        CharacterId soundId = 0; ///< 0 for none.
        SwfSoundInfo soundInfo;
    };

    CharacterId buttonId;
    /// OverUpToIdle, IdleToOverUp, OverUpToOverDown, OverDownToOverUp.
    std::array<Transition, 4> transitions;

    explicit SwfTagDefineButtonSound(CharacterId buttonId) : SwfTag(TagCode::DefineButtonSound), buttonId(buttonId) {}
    explicit SwfTagDefineButtonSound(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

// Shared by two tag codes. `SwfTagOf` passes the code in, and the fields are the same for both.
struct SwfStreamHeadTag : SwfTag {
    SwfSound playback, stream;
    std::int64_t samplesPerBlock = 0;
    std::int16_t latencySeek = 0;

    explicit SwfStreamHeadTag(TagCode code) : SwfTag(code) {}
    SwfStreamHeadTag(TagCode code, SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};
using SwfTagSoundStreamHead = SwfTagOf<SwfStreamHeadTag, TagCode::SoundStreamHead>;
using SwfTagSoundStreamHead2 = SwfTagOf<SwfStreamHeadTag, TagCode::SoundStreamHead2>;

struct SwfTagSoundStreamBlock final : SwfTag {
    Bytes soundData;

    explicit SwfTagSoundStreamBlock(Bytes data) : SwfTag(TagCode::SoundStreamBlock), soundData(std::move(data)) {}
    explicit SwfTagSoundStreamBlock(SwfInputStream& in);
    // No length precedes the data, because the size in the tag header already delimits it.
    void writeBody(SwfOutputStream& out) const override { out.writeBytes(soundData); }
};

} // namespace lumetra::SwfLib
