// A movie imported into a sprite, and its scripts, which must come back as the bytes that they were.
#include "platform/budget.h"
#include "verdict.h"

#include <cstdlib>

using namespace lumetra;

namespace {

/// The movie written again, with every action read as a record where it can be, or, with `raw`, kept as its bytes.
Bytes rewritten(ByteView input, bool raw) {
    SwfLib::SwfFile file;
    if (raw)
        file.actionFilter.set();
    file.parse(input);
    file.compressed = false;
    return std::move(file).write();
}

/// A movie that reads with its actions kept raw reads as records too, since a record that would not give back its
/// bytes is simply not made, and writes the same.
void expectScriptsKept(ByteView input) {
    const BuildScope scope(false);
    Bytes raw;
    try {
        raw = rewritten(input, true);
    } catch (const std::runtime_error&) {
        return;
    }
    try {
        if (rewritten(input, false) != raw)
            std::abort();
    } catch (const OverBudget&) {
        // Records cost more than bytes do.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    expectScriptsKept({data, size});
    return buildWith({data, size}, [&](SWFMovie& movie, ResourceData guest) {
        movie.createSprite(std::move(guest), MediaFormat::Swf, false, {0, 0, 200, 200}).clipped = true;
    });
}
