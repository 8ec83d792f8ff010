// The tags that define fonts.
#pragma once

#include "swf/shape_records.h"
#include "swf/tag.h"

namespace lumetra::SwfLib {

/// The side of the square that glyphs are drawn in.
constexpr int glyphEmSize = 1024;

using SwfCodes = SwfVector<std::uint16_t>;

struct SwfTagDefineFont final : SwfDefinitionTag {
    SwfShapes glyphs;

    explicit SwfTagDefineFont(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagDefineFontInfo final : SwfTag {
    CharacterId fontId;
    SwfString name;
    bool bold, italic, ansi, shiftJIS, smallText;
    SwfCodes codes;

    explicit SwfTagDefineFontInfo(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagDefineFontInfo2 final : SwfTag {
    CharacterId fontId;
    SwfString name;
    bool bold, italic, smallText;
    std::uint8_t language;
    SwfCodes codes;

    explicit SwfTagDefineFontInfo2(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfKerningRecord {
    std::uint16_t code1, code2;
    std::int16_t adjustment;
};
using SwfKerningRecords = SwfVector<SwfKerningRecord>;

/// `codes` has one entry per glyph; so have `advances` and `bounds` as soon as any part of the layout is set.
struct SwfTagDefineFont2 final : SwfDefinitionTag {
    bool bold = false, italic = false, ansi = false, smallText = false, shiftJIS = false;
    std::uint8_t language = 0;
    SwfString name;
    SwfShapes glyphs;
    SwfCodes codes;

    int ascent = 0, descent = 0, leading = 0;
    SwfVector<int> advances;
    SwfRects bounds;
    SwfKerningRecords kerning;

    SwfTagDefineFont2() : SwfDefinitionTag(TagCode::DefineFont2) {}
    explicit SwfTagDefineFont2(SwfInputStream& in);
    void update() override;
    void writeBody(SwfOutputStream& out) const override;

private:
    void readLayout(SwfInputStream& in, bool wideCodes);
    void writeLayout(SwfOutputStream& out, bool wideCodes) const;

    bool wideOffsets_ = false;
    bool hasLayout_ = false;
};

} // namespace lumetra::SwfLib
