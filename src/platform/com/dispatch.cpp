#include "platform/com/dispatch.h"

#include "platform/com/error_info.h"
#include "platform/text.h"

namespace lumetra::com {
namespace {

/// A property also answers to the names of its functions.
bool isNamed(const Member& member, std::string_view name) {
    const char* prefix = member.kind == DISPATCH_PROPERTYGET   ? "get_"
                         : member.kind == DISPATCH_PROPERTYPUT ? "put_"
                                                               : "";
    return equalsIgnoringCase(name, member.name) || equalsIgnoringCase(name, prefix + std::string(member.name));
}

std::optional<DISPID> parameterId(const Member& member, std::string_view name) {
    for (std::size_t i = 0; i < member.parameters.size() && !member.parameters[i].empty(); ++i) {
        if (equalsIgnoringCase(name, member.parameters[i]))
            return static_cast<DISPID>(i);
    }
    return std::nullopt;
}

/// Any name of the table is found on its own. Where several members have a parameter of that name, the one that the
/// request began with is meant.
DISPID idOf(Members members, std::string_view name, DISPID requestedMember) {
    std::optional<DISPID> parameter;
    for (const Member& member : members) {
        if (isNamed(member, name))
            return member.id;
        if (const auto id = parameterId(member, name); id && (!parameter || member.id == requestedMember))
            parameter = id;
    }
    return parameter.value_or(DISPID_UNKNOWN);
}

EXCEPINFO describe(HRESULT failure) {
    EXCEPINFO exception{.scode = failure};
    if (IErrorInfo* found = nullptr; GetErrorInfo(0, &found) == S_OK) {
        const Reference<IErrorInfo> info(found);
        info->GetSource(&exception.bstrSource);
        info->GetDescription(&exception.bstrDescription);
    }
    return exception;
}

} // namespace

void requireNullId(const GUID* id) {
    if (required(id) != IID_NULL)
        throw Error{DISP_E_UNKNOWNINTERFACE};
}

const Member& findMember(Members members, DISPID id, std::uint16_t flags) {
    for (const Member& member : members) {
        if (member.id == id && (member.kind & flags))
            return member;
    }
    throw Error{DISP_E_MEMBERNOTFOUND};
}

HRESULT lookUpNames(Members members, std::span<const char16_t* const> names, DISPID* ids) {
    HRESULT result = S_OK;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ids[i] = idOf(members, toUtf8(&required(names[i])), i == 0 ? DISPID_UNKNOWN : ids[0]);
        if (ids[i] == DISPID_UNKNOWN)
            result = DISP_E_UNKNOWNNAME;
    }
    return result;
}

HRESULT invoke(IDispatch& object, const Member& member, Call& call, VARIANT* result, EXCEPINFO* exception) {
    // What an earlier call left must not pass for the description of this one.
    clearErrorInfo();
    if (const HRESULT status = member.run(object, call); status < 0) {
        if (exception)
            *exception = describe(status);
        return DISP_E_EXCEPTION;
    }
    if (result && member.kind != DISPATCH_PROPERTYPUT)
        *result = call.takeResult();
    return S_OK;
}

} // namespace lumetra::com
