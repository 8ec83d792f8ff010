// A bound on the work that a picture may ask for, since a few bytes can order a huge surface filled.
#pragma once

#include <stdexcept>

namespace lumetra::drawing {

/// Its text is a short sentence that names the cause.
class DrawingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Work is estimated rather than timed, so the same picture passes or fails on every machine. A unit is roughly a
/// nanosecond.
class WorkBudget {
public:
    void spend(double units) {
        left_ -= units;
        if (left_ < 0)
            throw DrawingError("The picture is too complex to draw");
    }

    /// For memory that is kept; a whole budget buys 400 MB.
    void hold(double bytes) { spend(bytes * unitsPerByte); }

private:
    static constexpr double unitsPerByte = 20;

    double left_ = 8e9;
};

} // namespace lumetra::drawing
