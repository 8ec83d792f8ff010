#include "platform/com/error_info.h"

#include "platform/com/object.h"
#include "platform/com/values.h"

namespace lumetra::com {
namespace {

/// No `ModuleUse`: a failure that the client never asks about would keep the module in use for good.
class ErrorInfo final : public Object<ErrorInfo, IErrorInfo> {
public:
    ErrorInfo(const GUID& interfaceId, std::string_view source, std::string_view description)
        : interfaceId_(interfaceId), source_(source), description_(description) {}

    HRESULT GetGUID(GUID* interfaceId) override {
        return give(interfaceId, [&] { return interfaceId_; });
    }
    HRESULT GetSource(BSTR* progId) override {
        return give(progId, [&] { return makeString(source_).release(); });
    }
    HRESULT GetDescription(BSTR* description) override {
        return give(description, [&] { return makeString(description_).release(); });
    }
    HRESULT GetHelpFile(BSTR* helpFile) override { return giveNothing(helpFile); }
    HRESULT GetHelpContext(std::uint32_t* helpContext) override { return giveNothing(helpContext); }

private:
    GUID interfaceId_;
    std::string source_;
    std::string description_;
};

thread_local Reference<IErrorInfo> lastError;

} // namespace

void setErrorInfo(const GUID& interfaceId, std::string_view source, std::string_view description) {
    lastError = ErrorInfo::create(interfaceId, source, description);
}

void clearErrorInfo() {
    lastError.reset();
}

HRESULT GetErrorInfo(std::uint32_t, IErrorInfo** info) {
    if (!info)
        return E_POINTER;
    *info = lastError.release();
    return *info ? S_OK : S_FALSE;
}

} // namespace lumetra::com
