// A font of any format, embedded whole or for a few characters: TrueType, OpenType, bare CFF and Type 1, whose glyph
// programs are counted before FreeType runs them.
#include "verdict.h"

using namespace lumetra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return buildWith({data, size}, [&](SWFMovie& movie, ResourceData resource) {
        SWFFont& font = movie.createFont(std::move(resource), "", size % 2 ? "" : "A\xC3\xA9\xE4\xB8\x81");
        movie.createLayer().frame(0).exportObject(font);
    });
}
