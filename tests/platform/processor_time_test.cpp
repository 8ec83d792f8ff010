/*
 * Checks the processor time limit of a load: where its deadline is set, that passing it throws
 * OverBudget, and how CallbackTimeCheck carries the failure out of a library's callback. The tests
 * replace the shared `budget` through ScopedValue, with deadlines an hour ahead or already
 * reached, so no test has to use up the real limit.
 */
#include "platform/budget.h"
#include "platform/scoped_value.h"
#include "platform/size_limits.h"

#include <gmock/gmock.h>

#include <thread>

namespace lumetra {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

const std::chrono::seconds ceiling(maxProcessorSeconds);

TEST(ProcessorTime, IsMeasuredFromTheStartOfTheLoadOnAThreadThatHasWorkedBefore) {
    std::thread server([] {
        // Uses up some time first, so that a deadline counted from the thread's start instead of
        // the load's would fall short of `start + ceiling`.
        while (threadProcessorTime() < 20ms) {
        }
        const auto start = threadProcessorTime();
        const Budget load = Budget::ofLoad();
        EXPECT_GE(load.processorDeadline, start + ceiling);
        // Readings before and after bracket the moment at which the deadline was set, which cannot
        // be known exactly.
        EXPECT_LE(load.processorDeadline, threadProcessorTime() + ceiling);
    });
    server.join();
}

TEST(ProcessorTime, EndsTheLoadOncePastItAndStopsALibraryForGood) {
    const std::string limit = "The load is over its limit of 80 seconds of processor time.";
    {
        const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime() + 1h});
        EXPECT_NO_THROW(checkProcessorTime());
        CallbackTimeCheck check;
        EXPECT_TRUE(check.isWithinProcessorTime());
        EXPECT_NO_THROW(check.rethrowFailure());
    }
    {
        const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime()});
        EXPECT_THAT([] { checkProcessorTime(); }, testing::ThrowsMessage<OverBudget>(limit));
    }
    const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime()});
    CallbackTimeCheck check;
    EXPECT_FALSE(check.isWithinProcessorTime());
    // A library that was told to stop is not told to go on, as its state may not allow it.
    budget = Budget{};
    EXPECT_FALSE(check.isWithinProcessorTime());
    EXPECT_THAT([&] { check.rethrowFailure(); }, testing::ThrowsMessage<OverBudget>(limit));
}

} // namespace
} // namespace lumetra
