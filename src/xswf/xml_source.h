// The forms in which a document is handed over.
#pragma once

#include "platform/bytes.h"

#include <variant>

namespace lumetra {

struct XmlFile {
    std::string_view name;
};

/// A file or its bytes, in the encoding that they declare; or Unicode text, whatever it declares.
using XmlSource = std::variant<XmlFile, ByteView, std::u16string_view>;

} // namespace lumetra
