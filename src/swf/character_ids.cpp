/*
 * Hands out ascending character ids and collects the addresses of id fields, with separate state
 * for each thread.
 */
#include "swf/character_ids.h"

#include "swf/exception.h"

namespace lumetra::SwfLib {

thread_local int nextCharacterId = 1;
thread_local SwfVector<CharacterId*>* currentIdRefs = nullptr;

CharacterId takeCharacterId() {
    // The counter is an int, so it can pass 65535 without wrapping to 0.
    if (nextCharacterId > maxCharacterId)
        throw SwfException(SwfException::Code::TooLarge,
                           "A movie holds at most " + std::to_string(maxCharacterId) + " characters.");
    return static_cast<CharacterId>(nextCharacterId++);
}

void registerIdRef(CharacterId& field) {
    if (currentIdRefs)
        currentIdRefs->push_back(&field);
}

} // namespace lumetra::SwfLib
