// Exceptions inside the module, results outside it.
#pragma once

#include <lumetra.h>

#include <new>

namespace lumetra::com {

/// Ends the current call with this result.
struct Error {
    HRESULT result;
};

HRESULT guarded(auto work) noexcept {
    try {
        return work();
    } catch (const Error& error) {
        return error.result;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

/// What a client's pointer points to.
template <class T> T& required(T* pointer) {
    if (!pointer)
        throw Error{E_POINTER};
    return *pointer;
}

/// Stores what `make` returns in an out parameter, which a failure leaves empty.
template <class T> HRESULT give(T* out, auto make) noexcept {
    return guarded([&] {
        required(out) = T{};
        *out = make();
        return S_OK;
    });
}

/// Stores zero or null.
template <class T> HRESULT giveNothing(T* out) noexcept {
    return give(out, [] { return T{}; });
}

/// Stores zero or null, and fails.
template <class T> HRESULT refuse(T* out, HRESULT reason) noexcept {
    return giveNothing(out) == S_OK ? reason : E_POINTER;
}

} // namespace lumetra::com
