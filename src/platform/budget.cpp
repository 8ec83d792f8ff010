#include "platform/budget.h"

#include "platform/size_limits.h"
#include "platform/text.h"

#include <algorithm>

namespace lumetra {
namespace {

constexpr double unitsPerSecond = 1e9;

/// Enough to store a photograph losslessly, or a small MP3 as a better one.
constexpr double creditPerByte = 2000;

/// How long a fetch may have had left when it timed out for the load's limit rather than its server's silence.
constexpr std::chrono::seconds fetchTimeMargin{1};

} // namespace

thread_local Budget budget;

Budget Budget::ofLoad() {
    return {workSeconds * unitsPerSecond, maxHeldBytes, std::chrono::seconds(maxFetchSeconds)};
}

void spendWork(double units) {
    if (units > budget.work)
        throw OverBudget(
            formatText("The load is over its limit of work: about %d seconds' worth, and up to %d more for "
                       "each distinct input.",
                       workSeconds, maxWorkSecondsPerInput));
    budget.work -= units;
}

void spendFetchTime(std::chrono::milliseconds time) {
    budget.fetchTime -= time;
}

void expectFetchTime() {
    if (budget.fetchTime < fetchTimeMargin)
        throw OverBudget(formatText("The load is over its limit of %d seconds for all its fetches.", maxFetchSeconds));
}

void creditInput(ByteView input) {
    if (budget.creditedInputs.insert(std::hash<std::string_view>()(asText(input))).second)
        budget.work += std::min(creditPerByte * input.size(), maxWorkSecondsPerInput * unitsPerSecond);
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
