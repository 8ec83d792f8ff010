// The bytes of an image, sound, font, movie or script: given at once, or fetched from a file or URL on first use.
#pragma once

#include "movie/exception.h"
#include "platform/bytes.h"

#include <optional>

namespace lumetra {

class ResourceData {
public:
    ResourceData() = default;
    explicit ResourceData(std::string_view objectId) : context_{std::string(objectId)} {}

    void setFileName(std::string name);
    void setData(Bytes data) { data_ = std::move(data); }

    const ErrorContext& context() const { return context_; }
    const std::string& fileName() const { return context_.fileName; }

    /// Nothing when the bytes cannot be had and errors are ignored.
    std::optional<ByteView> load();
    /// Frees the bytes if they can be fetched again.
    void release();

    /// Reports a failure about this resource; returns only while errors are ignored.
    void fail(SWFError code, std::string_view detail = {}) const {
        throwUnlessIgnored(SWFException(code, context_, detail));
    }

private:
    void download();
    void readFromDisk();

    ErrorContext context_;
    std::optional<Bytes> data_;
};

} // namespace lumetra
