#include "movie/resource_data.h"

#include "platform/files.h"
#include "platform/url.h"

namespace lumetra {

void ResourceData::setFileName(std::string name) {
    context_.fileName = std::move(name);
    data_.reset();
}

std::optional<ByteView> ResourceData::load() {
    if (data_)
        return data_;
    if (isUrl(fileName()))
        download();
    else
        readFromDisk();
    return data_;
}

void ResourceData::release() {
    if (!fileName().empty())
        data_.reset();
}

void ResourceData::download() {
    try {
        data_ = fetchUrl(fileName());
    } catch (const TransferError& failure) {
        fail(SWFError::Reading, failure.what());
    }
}

void ResourceData::readFromDisk() {
    Bytes content;
    switch (readFile(fileName(), content)) {
    case FileStatus::Ok: return setData(std::move(content));
    case FileStatus::CannotOpen: return fail(SWFError::OpeningForReading);
    case FileStatus::Failed: return fail(SWFError::Reading);
    case FileStatus::TooLarge: return fail(SWFError::Reading, "The resource is over the size limit.");
    }
}

} // namespace lumetra
