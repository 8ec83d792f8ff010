/*
 * Fetches a resource's bytes on first use and keeps them until they are released or a new file
 * name is set. load() chooses between URL and disk by the file name, and use() lends the loaded
 * bytes to a callback and then releases them. Failures go through fail(), which returns only while
 * errors are ignored, so an empty result stands for a failure already reported.
 */
#include "movie/resource_data.h"

#include "platform/files.h"
#include "platform/url.h"

namespace lumetra {

void ResourceData::setFileName(std::string name) {
    context_.fileName = std::move(name);
    data_.reset();
}

std::optional<ByteView> ResourceData::load() try {
    if (!data_) {
        data_ = isUrl(fileName()) ? download() : readFromDisk();
        fetched_.add(data_ ? data_->capacity() : 0);
    }
    return data_;
} catch (const OverBudget& failure) {
    release();
    fail(SWFError::InvalidContent, failure.what());
    return std::nullopt;
}

void ResourceData::release() {
    // Bytes given without a file name could not be fetched again, so they stay.
    if (!fileName().empty()) {
        data_.reset();
        fetched_ = {};
    }
}

void ResourceData::use(const std::function<void(ByteView)>& consume) try {
    if (const auto bytes = load()) {
        const InputUse input(*bytes);
        // Cleared before the callback, which can report through fail() without throwing while
        // errors are ignored; the input then does not count as a success.
        failed_ = false;
        consume(*bytes);
        if (!failed_)
            input.succeed();
    }
    release();
} catch (const OverBudget& failure) {
    release();
    fail(SWFError::InvalidContent, failure.what());
} catch (...) {
    release();
    throw;
}

std::optional<Bytes> ResourceData::download() const try {
    return fetchUrl(fileName());
} catch (const TransferError& failure) {
    fail(SWFError::Reading, failure.what());
    return std::nullopt;
}

std::optional<Bytes> ResourceData::readFromDisk() const {
    Bytes content;
    switch (readFile(fileName(), content)) {
    case FileStatus::Ok: return content;
    case FileStatus::CannotOpen: fail(SWFError::OpeningForReading); break;
    case FileStatus::Failed: fail(SWFError::Reading); break;
    case FileStatus::TooLarge: fail(SWFError::Reading, "The resource is over the size limit."); break;
    }
    return std::nullopt;
}

} // namespace lumetra
