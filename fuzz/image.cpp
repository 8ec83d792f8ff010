// An image, resized and stored lossless or as JPEG.
#include "verdict.h"

using namespace lumetra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return buildWith({data, size}, [&](SWFMovie& movie, ResourceData image) {
        movie.createBitmap(std::move(image), 24 * twipsPerPixel, 16 * twipsPerPixel).quality = size % 2 == 0 ? 0 : 75;
    });
}
