// Bounds on what a whole movie may cost, since a short document can ask for the same large thing again and again.
#pragma once

#include "movie/exception.h"
#include "platform/size_limits.h"
#include "platform/text.h"

namespace lumetra {

class Budget {
public:
    /// For records that the document asks for without spelling them out; to be called before they are made.
    void spendImplied(std::int64_t records) {
        if ((impliedRecords_ += records) > maxImpliedRecords)
            fail(formatText("its frames, morph steps, removals and pieces of long edges come to more than %ld",
                            maxImpliedRecords));
    }

    /// For pixels, samples and imported data.
    void spendContent(std::size_t bytes) {
        if ((contentBytes_ += bytes) > maxContentBytes)
            fail(
                formatText("its images, sounds, fonts and imports decode to more than %zu MiB", maxContentBytes >> 20));
    }

    /// For the records of glyphs and imported movies.
    void spendContentRecords(std::size_t records) { spendContent(records * (maxContentBytes / maxContentRecords)); }

private:
    [[noreturn]] static void fail(const std::string& reason) {
        throw SWFException(SWFError::InvalidContent, {}, "The movie is too large: " + reason + '.');
    }

    std::int64_t impliedRecords_ = 0;
    std::size_t contentBytes_ = 0;
};

} // namespace lumetra
