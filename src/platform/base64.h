// Base64, for content inside a document and for a movie handed out as text.
#pragma once

#include "platform/bytes.h"

#include <string>

namespace lumetra {

/// CR LF follows every 76 characters that encode whole groups of three bytes.
std::string encodeBase64(ByteView bytes);

/// Whatever is not of the alphabet (white space, padding) is passed over.
Bytes decodeBase64(std::string_view text);

} // namespace lumetra
