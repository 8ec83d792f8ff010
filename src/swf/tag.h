// What all tags have in common, and the list of tags that makes a movie or a sprite.
#pragma once

#include "swf/basic_records.h"

namespace lumetra::SwfLib {

/// Frames and depths are counted in 16-bit fields.
constexpr int maxFrameCount = 0xFFFF;
constexpr int maxDepth = 0xFFFF;

/// By itself, the complete record of any tag without a body.
struct SwfTag : SwfStruct {
    TagCode code;
    bool longHeader = false; ///< Use the six-byte header even for a short body.
    std::size_t size = 0;    ///< The body length, as last read or measured.

    explicit SwfTag(TagCode code) : code(code) {}

    virtual bool hasCharacterId() const { return false; }
    virtual bool isUnknown() const { return false; }

    /// Header and body. Into a measuring stream, this is the size pass.
    void write(SwfOutputStream& out);

private:
    /// Brings derived fields up to date before the size pass.
    virtual void update() {}
    virtual void writeBody(SwfOutputStream&) const {}
    void writeHeader(SwfOutputStream& out) const;
};

/// A tag that defines a character.
struct SwfDefinitionTag : SwfTag {
    CharacterId characterId;

    explicit SwfDefinitionTag(TagCode code) : SwfTag(code), characterId(takeCharacterId()) {}
    SwfDefinitionTag(TagCode code, CharacterId id) : SwfTag(code), characterId(id) {}
    SwfDefinitionTag(TagCode code, SwfInputStream& in) : SwfTag(code) { in.readCharacterId(characterId); }

    bool hasCharacterId() const override { return true; }
};

/// A tag that acts on one depth of its timeline.
struct SwfDepthTag : SwfTag {
    int depth;

    explicit SwfDepthTag(TagCode code, int depth = 0) : SwfTag(code), depth(depth) {}
};

/// One member of a family of tags that share their fields.
template <class Family, TagCode tagCode> struct SwfTagOf final : Family {
    SwfTagOf() : Family(tagCode) {}
    explicit SwfTagOf(SwfInputStream& in) : Family(tagCode, in) {}
};

struct SwfTags : SwfPtrVector<SwfTag> {
    /// Appends the tags up to and including End, or up to the end of the enclosing tag.
    void read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;

    /// The bytes that the list takes in a movie of that version.
    std::size_t computeSize(std::uint8_t version) const;
    std::ptrdiff_t countFrames() const;
};

} // namespace lumetra::SwfLib
