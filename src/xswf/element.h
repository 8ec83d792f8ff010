// An element of a parsed document, with the readers that turn its attributes into values.
#pragma once

#include "movie/model/bounds.h"
#include "platform/text.h"

#include <optional>
#include <vector>

namespace lumetra {

/// Twips for a text that ends in "tw", else pixels.
Twips ParseLength(std::string_view text);

/// The text of an attribute. An absent attribute is an empty one; both are false and read as 0.
struct Attribute {
    std::string_view text;

    explicit operator bool() const { return !text.empty(); }

    /// Keywords ignore case.
    bool is(std::string_view keyword) const { return equalsIgnoringCase(text, keyword); }
    /// "true" or "1", "false" or "0", and `otherwise` for anything else.
    bool flag(bool otherwise = false) const;

    Twips length() const { return ParseLength(text); }
    Twips length(Twips ifEmpty) const { return *this ? length() : ifEmpty; }
    double number(double ifEmpty = 0) const { return *this ? leadingNumber(text) : ifEmpty; }
    float factor(float ifEmpty = 0) const { return static_cast<float>(number(ifEmpty)); }
    std::int32_t integer() const { return leadingInteger(text); }
    std::uint8_t byte(std::uint8_t ifEmpty = 0) const { return *this ? static_cast<std::uint8_t>(integer()) : ifEmpty; }
};

/// All text is UTF-8. Of character data only CDATA sections are kept.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Element> children;
    std::vector<std::string> cdataSections;
    bool hasChildNodes = false; ///< Of any kind, also white space or a comment.

    Attribute operator[](std::string_view attribute) const;

    /// Element names ignore case.
    bool is(std::string_view elementName) const { return equalsIgnoringCase(name, elementName); }
    const Element* firstChild(std::string_view elementName) const;

    /// The text of a text field or a script.
    std::string_view lastCdata() const { return cdataSections.empty() ? std::string_view() : cdataSections.back(); }

    /// From `x`, `y`, `width` and `height`.
    Bounds box() const;
};

/// A row of a table that says how each element is loaded.
template <class Loader> struct ElementLoader {
    std::string_view name;
    Loader* load;
};

/// Null for an element that the table does not have; such elements are skipped.
template <class Loader, std::size_t count>
Loader* findLoader(const ElementLoader<Loader> (&table)[count], const Element& element) {
    for (const auto& [name, load] : table) {
        if (element.is(name))
            return load;
    }
    return nullptr;
}

} // namespace lumetra
