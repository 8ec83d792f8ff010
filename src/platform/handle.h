// An owner for the handles of C libraries.
#pragma once

#include <memory>

namespace lumetra {

template <auto release> struct Releaser {
    template <class T> void operator()(T* handle) const { release(handle); }
};

/// `Handle<FILE, std::fclose>` closes its file when it goes out of scope.
template <class T, auto release> using Handle = std::unique_ptr<T, Releaser<release>>;

} // namespace lumetra
