// What a record needs to know of the movie and the tag around it, on reading and on writing.
#pragma once

#include "swf/tag_codes.h"

namespace lumetra::SwfLib {

struct SwfStreamState {
    std::uint8_t version = 0;
    TagCode tagCode = TagCode::End;

    bool alpha = false;          ///< Colours and colour transforms have an alpha term.
    bool extendedCounts = false; ///< A style count of 0xFF is followed by the real count.
    bool newStylesAllowed = false;

    int fillBits = 0;
    int lineBits = 0;
    int glyphBits = 0;
    int advanceBits = 0;
};

} // namespace lumetra::SwfLib
