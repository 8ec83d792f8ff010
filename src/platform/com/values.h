// Strings, variants and arrays as the module's own code makes and reads them. What allocates throws when it cannot.
#pragma once

#include "platform/bytes.h"

#include <lumetra.h>

#include <utility>

namespace lumetra::com {

inline std::u16string_view viewOf(BSTR text) {
    return {text, SysStringLen(text)};
}

String makeString(std::u16string_view text);
String makeString(std::string_view utf8);
/// Null stays null.
String copyString(BSTR text);

/// A VARIANT that owns its content.
struct Variant : VARIANT {
    Variant() : VARIANT{} {}
    explicit Variant(String text);
    explicit Variant(ByteView bytes);
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(this); }

    VARIANT release() { return std::exchange<VARIANT>(*this, {}); }
};

} // namespace lumetra::com
