// IUnknown for every class, and the count that says whether the module is in use.
#pragma once

#include "platform/com/boundary.h"

#include <atomic>
#include <type_traits>
#include <utility>

namespace lumetra::com {

/// The module is in use while one of these exists.
class ModuleUse {
public:
    ModuleUse() { ++count_; }
    ModuleUse(const ModuleUse&) = delete;
    ModuleUse& operator=(const ModuleUse&) = delete;
    ~ModuleUse() { --count_; }

    static bool any() { return count_ != 0; }

private:
    static inline std::atomic<std::size_t> count_;
};

/// Names the final class, `Self`, in order to delete it without a virtual destructor.
template <class Self, class Primary, class... Others> class Object : public Primary, public Others... {
public:
    static Reference<Primary> create(auto&&... arguments) {
        return Reference<Primary>(new Self(std::forward<decltype(arguments)>(arguments)...));
    }

    HRESULT QueryInterface(const GUID* interfaceId, void** object) final {
        if (!interfaceId || !object)
            return refuse(object, E_POINTER);
        *object = find(*interfaceId);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    std::uint32_t AddRef() final { return ++references_; }

    std::uint32_t Release() final {
        const std::uint32_t left = --references_;
        if (left == 0)
            delete static_cast<Self*>(this);
        return left;
    }

private:
    void* find(const GUID& id) {
        if (id == Primary::iid || id == IUnknown::iid ||
            (std::is_base_of_v<IDispatch, Primary> && id == IDispatch::iid))
            return static_cast<Primary*>(this);
        void* found = nullptr;
        ((found = id == Others::iid ? static_cast<Others*>(this) : found), ...);
        return found;
    }

    std::atomic<std::uint32_t> references_ = 1;
};

} // namespace lumetra::com
