// Text fields, and the fonts embedded for them.
#pragma once

#include "movie/model/color.h"
#include "movie/model/object.h"
#include "movie/resource_data.h"
#include "swf/text_tags.h"

#include <set>

namespace lumetra {

struct SWFFont final : SWFObject {
    ResourceData source;
    std::string fontName;          ///< Empty for the face's family name.
    std::set<char16_t> characters; ///< Those to embed; none means all.
    bool autoFillChars = false;    ///< The texts that use the font add their characters.

    SWFFont(ResourceData source, std::string_view fontName) : source(std::move(source)), fontName(fontName) {}
    ClassCode type() const override { return ClassCode::Font; }

    void addCharacters(std::string_view text);
    /// Leaves out what stands between '<' and '>'.
    void addHtmlCharacters(std::string_view html);
};

struct SWFDynamicText final : SWFPlaceable {
    SwfLib::SwfEditTextOptions options{.hasText = true, .fontHeight = 4800};
    std::string text;
    std::string variableName = "tf" + std::to_string(id);
    SWFColor color;
    std::string fontName = "Times New Roman"; ///< The device font, used unless `font` is set.
    SWFFont* font = nullptr;

    SWFDynamicText(std::string_view text, const Bounds& box) : text(text) { bounds = box; }
    ClassCode type() const override { return ClassCode::DynamicText; }
};

} // namespace lumetra
