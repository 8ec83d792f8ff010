// A bound on the records that a document asks for without spelling them out.
#pragma once

#include "movie/exception.h"
#include "platform/size_limits.h"

namespace lumetra {

class RecordBudget {
public:
    /// To be called before the records are made.
    void spend(std::int64_t records) {
        left_ -= records;
        if (left_ < 0)
            throw SWFException(SWFError::InvalidContent, {},
                               "The movie is too large: its frames, morph steps, removals and pieces of long edges "
                               "come to more than " +
                                   std::to_string(maxImpliedRecords) + '.');
    }

private:
    std::int64_t left_ = maxImpliedRecords;
};

} // namespace lumetra
