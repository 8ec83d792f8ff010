// Turns the errors of C libraries whose handlers must not return into exceptions.
#pragma once

#include "platform/image/image.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <string>

namespace lumetra {

class ErrorTrap {
public:
    /// `failure` opens the text of each error.
    explicit ErrorTrap(const char* failure) : failure_(failure) {}

    /// `fail` jumps out of `calls`, which therefore must hold no object with a destructor while it is in the library.
    template <class Calls> void run(const Calls& calls) {
        if (setjmp(jump_)) {
            timeCheck_.rethrowFailure();
            throw ImageError(std::string(failure_) + ": " + cause_.data());
        }
        calls();
    }

    /// For the library's handlers, during `run`.
    [[noreturn]] void fail(const char* cause) {
        std::snprintf(cause_.data(), cause_.size(), "%s", cause);
        std::longjmp(jump_, 1);
    }

    /// For the library's callbacks, during `run`: jumps out once the load is past its processor time, which `run` then
    /// throws instead of an error of the image.
    void checkProcessorTime() {
        if (!timeCheck_.isWithinProcessorTime())
            fail("");
    }

private:
    const char* failure_;
    std::array<char, 256> cause_{};
    std::jmp_buf jump_;
    CallbackTimeCheck timeCheck_;
};

} // namespace lumetra
