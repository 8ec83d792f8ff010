/*
 * Reserves a buffer once the budget has room for it, and asks for huge pages where it spans them.
 */
#include "platform/bytes.h"

#include "platform/budget.h"

#include <memory>

#include <sys/mman.h>

namespace lumetra {

Bytes reservedBytes(std::size_t capacity) {
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    expectRoom(capacity);
    Bytes bytes;
    bytes.reserve(capacity);
    void* start = bytes.data();
    // Aligning also takes the skipped bytes off `capacity`.
    if (std::align(hugePage, hugePage, start, capacity))
        madvise(start, capacity / hugePage * hugePage, MADV_HUGEPAGE);
    return bytes;
}

} // namespace lumetra
