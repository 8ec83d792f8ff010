#include "platform/budget.h"

#include "platform/size_limits.h"
#include "platform/text.h"

#include <algorithm>

#include <time.h>

namespace lumetra {
namespace {

constexpr double unitsPerSecond = 1e9;

/// Enough to store a photograph losslessly, or a small MP3 as a better one.
constexpr double creditPerByte = 2000;

/// The clock of the thread is a system call, so it is read only once this much time has passed since it last was, as
/// a coarse clock tells that is five times as cheap to read as a precise one.
constexpr std::chrono::milliseconds processorLookInterval{10};

/// How long a fetch may have had left when it timed out for the load's limit rather than its server's silence.
constexpr std::chrono::seconds fetchTimeMargin{1};

std::chrono::nanoseconds timeOf(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace

thread_local Budget budget;

Budget Budget::ofLoad() {
    return {.work = workSeconds * unitsPerSecond,
            .memory = maxHeldBytes,
            .fetchTime = std::chrono::seconds(maxFetchSeconds),
            .processorDeadline = threadProcessorTime() + std::chrono::seconds(maxProcessorSeconds)};
}

std::chrono::nanoseconds threadProcessorTime() {
    return timeOf(CLOCK_THREAD_CPUTIME_ID);
}

void checkProcessorTime() {
    if (budget.processorDeadline == std::chrono::nanoseconds::max())
        return;
    const auto now = timeOf(CLOCK_MONOTONIC_COARSE);
    if (now < budget.nextLook)
        return;
    budget.nextLook = now + processorLookInterval;
    if (threadProcessorTime() > budget.processorDeadline)
        throw OverBudget(
            formatText("The load is over its limit of %d seconds of processor time.", maxProcessorSeconds));
}

bool CallbackTimeCheck::isWithinProcessorTime() {
    if (!failure_) {
        try {
            checkProcessorTime();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    return !failure_;
}

void CallbackTimeCheck::rethrowFailure() const {
    if (failure_)
        std::rethrow_exception(failure_);
}

void spendWork(double units) {
    checkProcessorTime();
    if (units > budget.work)
        throw OverBudget(
            formatText("The load is over its limit of work: about %d seconds' worth, and what the distinct inputs that "
                       "it used took, up to %d seconds each and %d in all.",
                       workSeconds, maxWorkSecondsPerInput, maxInputWorkSeconds));
    budget.work -= units;
    budget.workDone += units;
}

void spendFetchTime(std::chrono::milliseconds time) {
    budget.fetchTime -= time;
}

void expectFetchTime() {
    if (budget.fetchTime < fetchTimeMargin)
        throw OverBudget(formatText("The load is over its limit of %d seconds for all its fetches.", maxFetchSeconds));
}

void InputUse::succeed() const {
    if (!budget.creditedInputs.insert(std::hash<std::string_view>()(asText(input_))).second)
        return;
    const double credit =
        std::min({budget.workDone - start_, creditPerByte * input_.size(), maxWorkSecondsPerInput * unitsPerSecond,
                  maxInputWorkSeconds * unitsPerSecond - budget.workCredited});
    budget.work += credit;
    budget.workCredited += credit;
}

void expectRoom(double bytes) {
    if (bytes > budget.memory)
        throw OverBudget(formatText("The load is over its limit of %zu MiB of memory.", maxHeldBytes >> 20));
}

void HeldMemory::add(double bytes) {
    expectRoom(bytes);
    budget.memory -= bytes;
    bytes_ += bytes;
}

} // namespace lumetra
