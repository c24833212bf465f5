// The calling thread's timer slack, set for a scope and given back after it, however it ends;
// scopes inside scopes give back what each found.
#include "platform/core/TimerSlack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(ScopedTimerSlack, SetsItForItsLifeAndGivesTheEarlierOneBack) {
    const auto before = ScopedTimerSlack::current();
    ASSERT_GT(before.count(), 0);
    {
        const ScopedTimerSlack outer(1us);
        EXPECT_EQ(ScopedTimerSlack::current(), 1us);
        {
            const ScopedTimerSlack inner(20us);
            EXPECT_EQ(ScopedTimerSlack::current(), 20us);
        }
        EXPECT_EQ(ScopedTimerSlack::current(), 1us);
    }
    EXPECT_EQ(ScopedTimerSlack::current(), before);

    EXPECT_THROW(
        {
            const ScopedTimerSlack during(1us);
            throw std::runtime_error("the loop ends by an exception");
        },
        std::runtime_error);
    EXPECT_EQ(ScopedTimerSlack::current(), before);
}

// What the observer was told, as (was, now) pairs: each change once, and what the thread then
// holds.
std::vector<std::pair<std::chrono::nanoseconds, std::chrono::nanoseconds>> told;

TEST(ScopedTimerSlack, TellsTheObserverEachChangeAsTheThreadReadsIt) {
    told.clear();
    ScopedTimerSlack::setObserver(
        [](std::chrono::nanoseconds was, std::chrono::nanoseconds now) noexcept {
            told.emplace_back(was, now);
        });
    const auto before = ScopedTimerSlack::current();
    {
        const ScopedTimerSlack outer(1us);
        const ScopedTimerSlack inner(20us);
    }
    ScopedTimerSlack::setObserver(nullptr);
    { const ScopedTimerSlack unobserved(1us); }
    using Change = std::pair<std::chrono::nanoseconds, std::chrono::nanoseconds>;
    EXPECT_EQ(told, (std::vector<Change>{{before, 1us}, {1us, 20us}, {20us, 1us}, {1us, before}}));
}

// Zero would ask the kernel for its default slack, not for none.
TEST(ScopedTimerSlack, NoneIsTheLeastThereIs) {
    const ScopedTimerSlack none(0ns);
    EXPECT_EQ(ScopedTimerSlack::current(), 1ns);
}

} // namespace
} // namespace platform
