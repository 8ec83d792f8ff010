/*
 * Gathers the characters to embed as UTF-16 units in a set, so repeated ones count once.
 */
#include "movie/model/texts.h"

#include "platform/text.h"

namespace lumetra {

void SWFFont::addCharacters(std::string_view text) {
    for (const char16_t character : fromUtf8(text))
        characters.insert(character);
}

// Each round adds the text before a tag and drops everything through its end: "a<b>c" adds 'a',
// then 'c'. A tag that is never closed drops the rest.
void SWFFont::addHtmlCharacters(std::string_view html) {
    while (!html.empty()) {
        const std::size_t tagStart = html.find('<');
        addCharacters(html.substr(0, tagStart));
        const std::size_t tagEnd = html.find('>', tagStart);
        html.remove_prefix(tagEnd == html.npos ? html.size() : tagEnd + 1);
    }
}

} // namespace lumetra
