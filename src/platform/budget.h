// What one load may cost, since a few bytes can ask for the same large thing again and again. Each cost is charged
// where it arises and before it is taken. Costs are estimated, not measured, so a document passes or fails alike on
// every machine; the processor time of the load is measured too, as a ceiling for where an estimate is wrong.
#pragma once

#include "platform/bytes.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace lumetra {

/// Its text is a sentence that names the limit. The charge that it refuses is not taken.
class OverBudget : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What is left to the load. Outside of one there is no limit to speak of.
struct Budget {
    double work = INFINITY; ///< A unit is roughly a nanosecond.
    double memory = INFINITY;
    std::chrono::milliseconds fetchTime = std::chrono::hours(24); ///< The one cost that only a clock can tell.
    /// The thread's processor time at which the load ends whatever its estimate says. Only data made to be slow, whose
    /// cost an estimate misses, gets there.
    std::chrono::nanoseconds processorDeadline = std::chrono::nanoseconds::max();
    /// When the processor time is worth reading again, on a clock that is cheap to read.
    std::chrono::nanoseconds nextLook{};
    double workDone = 0;     ///< Spent in all, to measure the use of an input by.
    double workCredited = 0; ///< Given back for the inputs.
    std::unordered_set<std::size_t> creditedInputs;

    static Budget ofLoad();
};

extern thread_local Budget budget;

/// Charges work, and looks at the processor time too.
void spendWork(double units);

/// Ends the load once it is past its processor time, for the places where a library calls back into the load and for
/// the loops that charge nothing. Cheap enough to call for every few hundred bytes that a library reads.
void checkProcessorTime();
/// The processor time of the calling thread, which is that of the load on it.
std::chrono::nanoseconds threadProcessorTime();

/// Looks at the processor time where a library calls back into the load. No exception may unwind through the library's
/// frames, so the one that ends the load waits here until the library has returned.
class CallbackTimeCheck {
public:
    /// False, now and at every call after, once the load is past its processor time: the library is to be stopped.
    bool isWithinProcessorTime();
    /// Throws what ended the load while the library ran, if anything did.
    void rethrowFailure() const;

private:
    std::exception_ptr failure_;
};

/// Counts a fetch's time against what the load has for all of them.
void spendFetchTime(std::chrono::milliseconds time);
/// For a fetch that timed out, which a server that stalls makes happen too.
void expectFetchTime();

/// Measures the work of using an input, and gives it back to the load once the input has proved usable: a large input
/// may take long, but one that fails, or that the load has met before under whatever name, buys nothing. Each input
/// gives back only so much a byte and in all, and so do all together.
class InputUse {
public:
    explicit InputUse(ByteView input) : input_(input), start_(budget.workDone) {}
    void succeed() const;

private:
    ByteView input_;
    double start_;
};

/// For memory that is needed only until the caller returns, or that its own caller goes on to hold.
void expectRoom(double bytes);

/// Bytes that count against the load for as long as this lives, which must not be longer than the load.
class HeldMemory {
public:
    HeldMemory() = default;
    explicit HeldMemory(double bytes) { add(bytes); }
    HeldMemory(const HeldMemory& other) { add(other.bytes_); }
    HeldMemory(HeldMemory&& other) noexcept { absorb(std::move(other)); }
    HeldMemory& operator=(HeldMemory other) noexcept {
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    ~HeldMemory() { budget.memory += bytes_; }

    void add(double bytes);
    void absorb(HeldMemory&& other) { bytes_ += std::exchange(other.bytes_, 0); }

    /// Records on the heap, each with its place in a list.
    template <class Record> void addRecords(double count = 1) { add(count * (sizeof(Record) + recordOverhead)); }
    /// Bytes that go into the movie, and so are there twice when it is put together.
    void addContent(double bytes) { add(2 * bytes); }

private:
    static constexpr std::size_t recordOverhead = 40;

    double bytes_ = 0;
};

} // namespace lumetra
