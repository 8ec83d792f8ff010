// IDispatch for a dual interface, driven by the table of its members.
#pragma once

#include "platform/com/member.h"
#include "platform/com/object.h"

#include <span>

namespace lumetra::com {

using Members = std::span<const Member>;

/// These two throw an `Error` for a faulty request.
void requireNullId(const GUID* id);
const Member& findMember(Members members, DISPID id, std::uint16_t flags);

HRESULT lookUpNames(Members members, std::span<const char16_t* const> names, DISPID* ids);

/// A failure of the member itself becomes DISP_E_EXCEPTION.
HRESULT invoke(IDispatch& object, const Member& member, Call& call, VARIANT* result, EXCEPINFO* exception);

template <class Self, const auto& members, class... Interfaces>
class DualObject : ModuleUse, public Object<Self, Interfaces...> {
public:
    HRESULT GetTypeInfoCount(std::uint32_t* count) final { return giveNothing(count); }

    HRESULT GetTypeInfo(std::uint32_t, LCID, IUnknown** typeInfo) final { return refuse(typeInfo, DISP_E_BADINDEX); }

    HRESULT GetIDsOfNames(const GUID* nullId, const char16_t* const* names, std::uint32_t count, LCID,
                          DISPID* ids) final {
        return guarded([&] {
            requireNullId(nullId);
            return names && ids ? lookUpNames(members, {names, count}, ids) : E_POINTER;
        });
    }

    HRESULT Invoke(DISPID id, const GUID* nullId, LCID, std::uint16_t flags, DISPPARAMS* arguments, VARIANT* result,
                   EXCEPINFO* exception, std::uint32_t* faultyArgument) final {
        return guarded([&] {
            requireNullId(nullId);
            const Member& member = findMember(members, id, flags);
            Call call(member, required(arguments), faultyArgument);
            return invoke(*this, member, call, result, exception);
        });
    }
};

} // namespace lumetra::com
