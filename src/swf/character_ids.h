// Where new character ids come from, and how the ids of a parsed movie are found again for renumbering.
#pragma once

#include "swf/containers.h"

#include <cstdint>

namespace lumetra::SwfLib {

using CharacterId = std::uint16_t;

constexpr int maxCharacterId = 0xFFFF;

/// One more than `maxCharacterId` once the ids have run out.
extern thread_local int nextCharacterId;

/// While this is set, every id field that is read adds its address to the list.
extern thread_local SwfVector<CharacterId*>* currentIdRefs;

CharacterId takeCharacterId();
void registerIdRef(CharacterId& field);

} // namespace lumetra::SwfLib
