// A metafile as a vector sprite, which also draws it as a picture.
#include "verdict.h"

using namespace lumetra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return buildWith({data, size}, [&](SWFMovie& movie, ResourceData metafile) {
        movie.createSprite(std::move(metafile), MediaFormat::Metafile, false, {0, 0, 2400, 2000});
    });
}
