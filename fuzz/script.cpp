// ActionScript, with the intrinsic classes and those of the tests at hand.
#include "verdict.h"

using namespace lumetra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return buildWith({data, size}, [&](SWFMovie& movie, ResourceData source) {
        movie.setClassPath(LUMETRA_SOURCE_DIR "/share/classes;" LUMETRA_SOURCE_DIR "/tests/actionscript/classes");
        movie.createLayer().frame(0).addAction(std::make_unique<SWFActionScript>(std::move(source)));
    });
}
