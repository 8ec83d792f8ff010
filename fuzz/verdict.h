// What every fuzz target demands: an input ends in a movie that parses again, or in an error that names its cause.
#pragma once

#include "movie/build_scope.h"
#include "movie/model/movie.h"
#include "swf/file.h"

#include <cstdlib>
#include <functional>

#include <pthread.h>

namespace lumetra {

inline void expectWellFormed(ByteView movie) {
    const ScopedValue ids(SwfLib::nextCharacterId, 1);
    SwfLib::SwfFile().parse(movie);
}

/// Gives `add` a new movie and the input as a resource, and generates. Any failure but `SWFException` ends the run.
inline int buildWith(ByteView input, auto add) {
    const BuildScope scope(false);
    SWFMovie movie;
    ResourceData resource("input");
    resource.setData(toBytes(input));
    try {
        add(movie, std::move(resource));
        movie.generate();
    } catch (const SWFException&) {
        return 0;
    }
    expectWellFormed(movie.output());
    return 0;
}

/// Runs `work` on a thread with the 1 MiB of stack that a server's thread may give a load.
inline void onSmallStack(const std::function<void()>& work) {
    constexpr std::size_t stackBytes = std::size_t{1} << 20;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    const auto run = [](void* call) -> void* {
        (*static_cast<const std::function<void()>*>(call))();
        return nullptr;
    };
    if (pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)) != 0)
        std::abort();
    pthread_attr_destroy(&attributes);
    pthread_join(thread, nullptr);
}

} // namespace lumetra
