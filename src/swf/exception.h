// The failure of the SWF record library.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lumetra::SwfLib {

class SwfException : public std::runtime_error {
public:
    enum class Code { Compression = 1, TooLarge = 2, Malformed = 3 };

    SwfException(Code code, const std::string& text) : std::runtime_error(text), code(code) {}

    Code code;
};

/// `what` names the value for the author: "A depth", "The frame rate".
[[noreturn]] inline void throwTooLarge(std::string_view what) {
    throw SwfException(SwfException::Code::TooLarge, std::string(what) + " is too large or out of range for SWF.");
}

inline bool isMalformed(const SwfException& failure) {
    return failure.code == SwfException::Code::Malformed;
}

[[noreturn]] inline void throwMalformed(std::string_view fault) {
    throw SwfException(SwfException::Code::Malformed, "Malformed SWF: " + std::string(fault) + '.');
}

} // namespace lumetra::SwfLib
