// What every fuzz target demands: an input ends in a movie that parses again, or in an error that names its cause.
#pragma once

#include "movie/build_scope.h"
#include "movie/model/movie.h"
#include "swf/file.h"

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

} // namespace lumetra
