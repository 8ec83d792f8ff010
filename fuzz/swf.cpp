// A movie imported into a sprite.
#include "verdict.h"

using namespace lumetra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return buildWith({data, size}, [&](SWFMovie& movie, ResourceData guest) {
        movie.createSprite(std::move(guest), MediaFormat::Swf, false, {0, 0, 200, 200}).clipped = true;
    });
}
