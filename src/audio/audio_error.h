// The one exception by which the audio subsystem reports a failure.
#pragma once

#include <stdexcept>

namespace lumetra::adlib {

class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace lumetra::adlib
