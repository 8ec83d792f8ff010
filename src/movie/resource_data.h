// The bytes of an image, sound, font, movie or script: given at once, or fetched from a file or URL on first use.
#pragma once

#include "movie/exception.h"
#include "platform/budget.h"
#include "platform/bytes.h"

#include <functional>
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
    /// Hands the bytes to `consume`, if they can be had, and then releases them. What the load cannot afford of that is
    /// a failure about this resource.
    void use(const std::function<void(ByteView)>& consume);

    /// Reports a failure about this resource; returns only while errors are ignored.
    void fail(SWFError code, std::string_view detail = {}) const {
        failed_ = true;
        throwUnlessIgnored(SWFException(code, context_, detail));
    }

private:
    std::optional<Bytes> download() const;
    std::optional<Bytes> readFromDisk() const;

    ErrorContext context_;
    std::optional<Bytes> data_;
    HeldMemory fetched_;
    mutable bool failed_ = false; ///< Since the last use began.
};

} // namespace lumetra
