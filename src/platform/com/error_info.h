// The description of a thread's last failure, which `GetErrorInfo` hands to the client.
#pragma once

#include <lumetra.h>

namespace lumetra::com {

void setErrorInfo(const GUID& interfaceId, std::string_view source, std::string_view description);
void clearErrorInfo();

} // namespace lumetra::com
