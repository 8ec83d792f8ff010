// Every exception of the component as the code and the message that a caller sees.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace lumetra {

/// An HRESULT: 0 for success, else 0x80000000 combined with the error code.
using Status = std::int32_t;

struct Failure {
    Status status = 0;
    std::string message;

    static Failure of(const std::exception_ptr& exception);

    explicit operator bool() const { return status != 0; }
};

} // namespace lumetra
