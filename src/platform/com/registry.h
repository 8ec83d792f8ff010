// Writes the text file that takes the place of the registry. Every line that is not about the given values is kept.
#pragma once

#include <lumetra.h>

#include <vector>

namespace lumetra::com {

struct RegistryValue {
    std::string key; ///< Below HKCR.
    std::string value;
    std::string name; ///< Empty for the key's default value.
};

using RegistryValues = std::vector<RegistryValue>;

std::string guidText(const GUID& id);

HRESULT addToRegistry(const RegistryValues& values);
/// Goes by key and name, whatever the value has become.
HRESULT removeFromRegistry(const RegistryValues& values);

} // namespace lumetra::com
