#include "wmf/gdi/object_table.h"

namespace lumetra::SwfGdiLib {
namespace {

/// No record can name a slot beyond these.
constexpr std::size_t maxSlots = 0x10000;

} // namespace

void ObjectTable::add(SgObj object) {
    if (!freeSlots_.empty())
        slots_[freeSlots_.extract(freeSlots_.begin()).value()] = std::move(object);
    else if (slots_.size() < maxSlots)
        slots_.push_back(std::move(object));
}

void ObjectTable::remove(std::size_t slot) {
    if (slot < slots_.size()) {
        slots_[slot] = {};
        freeSlots_.insert(slot);
    }
}

} // namespace lumetra::SwfGdiLib
