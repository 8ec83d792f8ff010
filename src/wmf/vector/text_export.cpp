/*
 * Turns recorded texts into SWF fonts and text tags. The constructor gathers the glyphs of all
 * texts by font before it defines any font, since a text refers to a glyph by its position there.
 * textTagOf then looks up the font and the positions, so it must be given a text from the same
 * graphics.
 */
#include "wmf/vector/text_export.h"

#include "swf/font_tags.h"
#include "wmf/font_name_counter.h"
#include "wmf/vector/swf_values.h"

namespace lumetra {

thread_local int fontNameCounter = 1;

namespace FlashLib {
namespace {

using namespace SwfLib;

/// A text record's height is 16 bits of twips. Beyond their range, the text's matrix makes up the difference.
double recordedHeight(double emHeight) {
    constexpr double least = 1, most = 0xFFFF / twipsPerPixel;
    return std::clamp(emHeight, least, most);
}

/// From the origin to where the text would end if it were aligned left and top, and never less than the text itself.
drawing::Box boundsOf(const TextLayout& text) {
    const drawing::Point end{text.reference.x + text.box.width(), text.reference.y + text.box.height()};
    return drawing::Box::spanning({}, end).united(text.box.normalised());
}

} // namespace

FlSwfFontCollection::FlSwfFontCollection(const FlGraphics& graphics, SwfTags& tags) {
    for (const FlGraphicObj& object : graphics) {
        if (const auto* text = std::get_if<FlText>(&object)) {
            FlSwfFont& font = fonts_.insert({keyOf(*text), {text->font, text->layout.typeface}}).first->second;
            for (const GlyphIndex glyph : text->layout.glyphs)
                font.positions.try_emplace(glyph);
        }
    }
    for (auto& [key, font] : fonts_)
        font.BuildFontGlyphs(tags);
}

FlSwfFontCollection::Key FlSwfFontCollection::keyOf(const FlText& text) {
    return {text.font.bold, text.font.italic, text.font.face, text.layout.typeface->fileName()};
}

void FlSwfFontCollection::FlSwfFont::BuildFontGlyphs(SwfTags& tags) {
    auto& tag = tags.add<SwfTagDefineFont2>();
    id = tag.characterId;
    // The running number tells fonts of the same face apart, as in Arial1 and Arial2.
    tag.name = font.face + std::to_string(fontNameCounter++);
    tag.bold = font.bold;
    tag.italic = font.italic;
    // The map runs in ascending order, as DefineFont2 wants its codes: glyphs 36, 40 and 68 get
    // positions 0, 1 and 2. The codes are glyph indexes here, not characters.
    for (auto& [glyph, position] : positions) {
        position = static_cast<std::uint32_t>(tag.glyphs.size());
        tag.glyphs.push_back(typeface->loadGlyph(glyph).records);
        tag.codes.push_back(glyph);
    }
}

std::unique_ptr<SwfTextTag> FlSwfFontCollection::textTagOf(const FlText& text) const {
    const FlSwfFont& font = fonts_.at(keyOf(text));
    const TextLayout& layout = text.layout;
    const double height = recordedHeight(layout.emHeight);
    // The matrix scales the advances too, so they are divided by this below: an em of 12 by 16
    // gives 0.75, and an advance of 6 is stored as 8. An em height of 0.5 is recorded as 1 and
    // scaled by 0.5.
    const double stretch = layout.emWidth / height;

    auto tag = std::make_unique<SwfTagDefineText2>();
    tag->bounds = toTwips(boundsOf(layout));
    tag->matrix = {.hasScale = layout.emWidth != height || layout.emHeight != height,
                   .scaleX = stretch,
                   .scaleY = layout.emHeight / height,
                   .translateX = toTwips(layout.origin.x),
                   .translateY = toTwips(layout.origin.y)};
    tag->records.add(SwfTextRecord{.fontId = font.id, .textHeight = toTwips(height), .color = toSwfColor(text.colour)});
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        // A record holds a limited number of glyphs. The next one names no font, height or colour
        // and keeps those of the record before.
        if (tag->records.back()->glyphs.size() == SwfTextRecord::maxGlyphs)
            tag->records.add();
        tag->records.back()->glyphs.push_back(
            {font.positions.at(layout.glyphs[i]), toTwips(layout.advances[i] / stretch)});
    }
    return tag;
}

} // namespace FlashLib
} // namespace lumetra
