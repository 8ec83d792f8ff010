// The tags that define static texts and text fields.
#pragma once

#include "swf/tag.h"

#include <optional>

namespace lumetra::SwfLib {

struct SwfGlyphEntry {
    std::uint32_t index = 0;
    std::int32_t advance = 0;
};
using SwfGlyphEntries = SwfVector<SwfGlyphEntry>;

/// A run of glyphs. What it leaves unset carries over from the record before.
struct SwfTextRecord {
    static constexpr std::size_t maxGlyphs = 255;

    std::optional<CharacterId> fontId;
    int textHeight = 0; ///< Goes with `fontId`.
    std::optional<SwfColor> color;
    std::optional<int> xOffset, yOffset;
    SwfGlyphEntries glyphs;

    void read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};
using SwfTextRecords = SwfPtrVector<SwfTextRecord>;

struct SwfTextTag : SwfDefinitionTag {
    SwfRect bounds;
    SwfMatrix matrix;
    SwfTextRecords records;

    explicit SwfTextTag(TagCode code) : SwfDefinitionTag(code) {}
    SwfTextTag(TagCode code, SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};
using SwfTagDefineText = SwfTagOf<SwfTextTag, TagCode::DefineText>;
using SwfTagDefineText2 = SwfTagOf<SwfTextTag, TagCode::DefineText2>;

enum class TextAlign : std::uint8_t { Left, Right, Center, Justify };

/// How a text field looks and behaves. Each `has` flag decides whether the values below it are written.
struct SwfEditTextOptions {
    bool readOnly = false, password = false, multiline = false, wordWrap = false;
    bool useOutlines = false, html = false, border = false, noSelect = false, autoSize = false;
    bool hasText = false;
    bool hasTextColor = false;

    bool hasFont = false;
    int fontHeight = 0;

    bool hasMaxLength = false;
    int maxLength = 0;

    bool hasLayout = false;
    TextAlign align = TextAlign::Left;
    int leftMargin = 0, rightMargin = 0, indent = 0, leading = 0;
};

struct SwfTagDefineEditText final : SwfDefinitionTag, SwfEditTextOptions {
    SwfRect bounds;
    CharacterId fontId = 0;
    std::optional<SwfString> fontClass; ///< Names the font in the place of `fontId`, and has a height as well.
    SwfColor color;
    SwfString variableName;
    SwfString initialText;
    bool wasStatic = false;

    explicit SwfTagDefineEditText(const SwfEditTextOptions& options)
        : SwfDefinitionTag(TagCode::DefineEditText), SwfEditTextOptions(options) {}
    explicit SwfTagDefineEditText(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

} // namespace lumetra::SwfLib
