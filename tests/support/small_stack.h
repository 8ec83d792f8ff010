// A call on a thread with as little stack as a server may give a load.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>

#include <pthread.h>

namespace lumetra {

constexpr std::size_t smallStackBytes = std::size_t{1} << 20;

/// Runs `work` on a thread of its own with `stackBytes` of stack, and passes on what it throws.
inline void onSmallStack(const std::function<void()>& work, std::size_t stackBytes = smallStackBytes) {
    struct Call {
        const std::function<void()>& work;
        std::exception_ptr failure;
    } call{work, nullptr};
    const auto run = [](void* argument) -> void* {
        auto& [work, failure] = *static_cast<Call*>(argument);
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, run, &call);
    pthread_attr_destroy(&attributes);
    if (started != 0)
        throw std::runtime_error("no thread");
    pthread_join(thread, nullptr);
    if (call.failure)
        std::rethrow_exception(call.failure);
}

} // namespace lumetra
