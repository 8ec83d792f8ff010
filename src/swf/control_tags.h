// The tags that hold settings for the player.
#pragma once

#include "swf/tag.h"

namespace lumetra::SwfLib {

struct SwfTagSetBackgroundColor final : SwfTag {
    SwfColor color;

    explicit SwfTagSetBackgroundColor(SwfColor color) : SwfTag(TagCode::SetBackgroundColor), color(color) {}
    explicit SwfTagSetBackgroundColor(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

/// Only written; in a parsed movie this tag is kept as raw bytes.
struct SwfTagFileAttributes final : SwfTag {
    static constexpr std::uint32_t useNetwork = 1;
    std::uint32_t flags;

    explicit SwfTagFileAttributes(std::uint32_t flags) : SwfTag(TagCode::FileAttributes), flags(flags) {}
    void writeBody(SwfOutputStream& out) const override { out.writeU32(flags); }
};

/// The password is the hash that the file holds, passed on unread.
struct SwfPasswordTag : SwfTag {
    SwfString password;

    SwfPasswordTag(TagCode code, SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};
using SwfTagProtect = SwfTagOf<SwfPasswordTag, TagCode::Protect>;
using SwfTagEnableDebugger = SwfTagOf<SwfPasswordTag, TagCode::EnableDebugger>;
using SwfTagEnableDebugger2 = SwfTagOf<SwfPasswordTag, TagCode::EnableDebugger2>;

struct SwfTagScriptLimits final : SwfTag {
    std::uint16_t maxRecursionDepth;
    std::uint16_t scriptTimeoutSeconds;

    explicit SwfTagScriptLimits(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagSetTabIndex final : SwfDepthTag {
    std::uint16_t tabIndex;

    explicit SwfTagSetTabIndex(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

} // namespace lumetra::SwfLib
