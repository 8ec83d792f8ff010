// The outline fonts that are installed on the machine, found through Fontconfig.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumetra::drawing {

struct FontQuery {
    std::vector<std::string> families; ///< The most wanted first. A font with the same metrics may stand in for one.
    bool bold = false;
    bool italic = false;
    char32_t character = 0; ///< Unless 0, having this character counts for more than the family.

    auto operator<=>(const FontQuery&) const = default;
};

/// The file of the font that fits best; nothing when no font is installed. The first call reads the font list.
std::optional<std::string> findInstalledFont(const FontQuery& query);

} // namespace lumetra::drawing
