// A tag without a record class, kept as raw bytes so that a parsed movie can be written back.
#pragma once

#include "swf/tag.h"

namespace lumetra::SwfLib {

/// A character id somewhere in the bytes of a raw tag.
struct EmbeddedId {
    std::size_t offset;
    CharacterId value;
};

struct SwfTagUnknown final : SwfDefinitionTag {
    bool hasId; ///< The body begins with `characterId`, which `data` then leaves out.
    Bytes data;
    SwfVector<EmbeddedId> embeddedIds; ///< Written in the place of those bytes.

    explicit SwfTagUnknown(SwfInputStream& in);

    bool hasCharacterId() const override { return hasId; }
    bool isUnknown() const override { return true; }
    void writeBody(SwfOutputStream& out) const override;
};

} // namespace lumetra::SwfLib
