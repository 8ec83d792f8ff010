// Texts and their fonts as SWF tags.
#pragma once

#include "swf/text_tags.h"
#include "wmf/vector/graphics.h"

namespace lumetra::FlashLib {

/// The fonts of one export, each with just the glyphs that its texts use.
class FlSwfFontCollection {
public:
    /// Defines the fonts of all the texts in `tags`.
    FlSwfFontCollection(const FlGraphics& graphics, SwfLib::SwfTags& tags);

    /// To be placed with the matrix of the text's layout.
    std::unique_ptr<SwfLib::SwfTextTag> textTagOf(const FlText& text) const;

private:
    struct FlSwfFont {
        FlFont font;
        Typeface* typeface;
        std::map<GlyphIndex, std::uint32_t> positions;
        SwfLib::CharacterId id = 0;

        void BuildFontGlyphs(SwfLib::SwfTags& tags);
    };

    /// Bold, italic, face name, and the file, since a face that lacks a character has a second one.
    using Key = std::tuple<bool, bool, std::string, std::string>;
    static Key keyOf(const FlText& text);

    std::map<Key, FlSwfFont> fonts_;
};

} // namespace lumetra::FlashLib
