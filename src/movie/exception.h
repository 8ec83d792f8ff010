// The failures of the movie model and its writer, and the switch that turns most of them into skipped items.
#pragma once

#include "platform/files.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

/// The compiler's messages follow as the codes from 12 on, which nothing raises.
enum class SWFError {
    BadAllocation,
    Unknown,
    OpeningForReading,
    OpeningForWriting,
    Reading,
    Writing,
    InvalidContent,
    NoSuchItem,
    EncodingSound,
    DecodingSound,
    MotionTweening,
    ActionScript,
};

constexpr const char* badAllocationText = "bad allocation";

/// What a failure is about; either part may be empty.
struct ErrorContext {
    std::string objectId;
    std::string fileName;
};

/// As much of a text as a message takes, since a thousand messages may be kept.
std::string quotable(std::string_view text);

class SWFException : public std::runtime_error {
public:
    explicit SWFException(SWFError code, const ErrorContext& context = {}, std::string_view detail = {});

    SWFError code;
};

/// For a status of `writeFile` other than `Ok`.
SWFException writeFailure(FileStatus status, std::string_view fileName);

extern thread_local bool ignoreErrors;

/// The first of the failures that were ignored.
extern thread_local std::vector<std::exception_ptr> ignoredFailures;

/// Returns only while errors are ignored; the caller then leaves the faulty item out.
template <class Exception> void throwUnlessIgnored(const Exception& failure) {
    constexpr std::size_t mostKept = 1000;
    if (!ignoreErrors)
        throw failure;
    if (ignoredFailures.size() < mostKept)
        ignoredFailures.push_back(std::make_exception_ptr(failure));
}

} // namespace lumetra
