#include "support/documents.h"
#include "xswf/schema.h"
#include "xswf/xml_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <optional>

namespace {

thread_local bool allocationsFail = false;

} // namespace

void* operator new(std::size_t size) {
    if (void* memory = allocationsFail ? nullptr : std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// The compiler takes the memory that reaches these to have come from the library's own `new`.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace lumetra {
namespace {

// A host that is short of memory must still be able to end a load.
TEST(Schema, IsHandedBackWithoutAllocating) {
    parseMovieElement(asBytes(std::string_view("<movie/>")), shippedSchema);
    std::optional<Schema> schema(std::in_place, shippedSchema);
    allocationsFail = true;
    schema.reset();
    allocationsFail = false;
    EXPECT_NO_THROW(parseMovieElement(asBytes(std::string_view("<movie/>")), shippedSchema));
}

} // namespace
} // namespace lumetra
