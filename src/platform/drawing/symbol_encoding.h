// The character set of the Symbol font, for drawing its texts in a Unicode font.
#pragma once

#include <string>
#include <string_view>

namespace lumetra::drawing {

/// A code that the set leaves unused becomes a space.
std::u16string fromSymbolEncoding(std::string_view text);

} // namespace lumetra::drawing
