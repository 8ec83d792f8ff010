/*
 * Implements the readers that find attributes and children by name and turn attribute text into
 * lengths, flags and boxes.
 */
#include "xswf/element.h"

namespace lumetra {

// "40tw" gives 40 twips, while "2" means 2 pixels, which is also 40 twips.
Twips ParseLength(std::string_view text) {
    return text.ends_with("tw") ? leadingInteger(text) : twipsOfPixels(leadingNumber(text));
}

bool Attribute::flag(bool otherwise) const {
    if (is("true") || is("1"))
        return true;
    // If `otherwise` is true, an absent or unrecognised text gives true.
    return otherwise && !is("false") && !is("0");
}

// Names are case-sensitive. The result views the element's own string, so the element must outlive
// it.
Attribute Element::operator[](std::string_view attribute) const {
    for (const auto& [key, value] : attributes) {
        if (key == attribute)
            return {value};
    }
    return {};
}

const Element* Element::firstChild(std::string_view elementName) const {
    const auto found = std::ranges::find_if(children, [&](const Element& child) { return child.is(elementName); });
    return found == children.end() ? nullptr : &*found;
}

Bounds Element::box() const {
    const Element& self = *this;
    return {self["x"].length(), self["y"].length(), self["width"].length(), self["height"].length()};
}

} // namespace lumetra
