// The failure of the metafile import.
#pragma once

#include <stdexcept>

namespace lumetra {

/// Its text is a short sentence that names the cause.
class WmfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace lumetra
