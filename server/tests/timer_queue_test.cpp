/*
 * Drives the queue and its slot with a virtual clock, so a task runs only when the test advances
 * time and then calls RunDue.
 */
#include "server/core/timer_queue.hpp"

#include <gtest/gtest.h>

#include <string>

namespace corvanta::server {
namespace {

TEST(TimerQueueTest, RunsDueTasksInDeadlineOrderAndHonoursCancel) {
    VirtualClock clock;
    TimerQueue queue(clock);
    std::string order;
    queue.After(30, [&] { order += 'c'; });
    queue.After(10, [&] {
        order += 'a';
        // Added while RunDue is working and due at once, so the same RunDue call must also run it.
        queue.After(0, [&] { order += 'b'; });
    });
    const auto cancelled = queue.After(20, [&] { order += 'x'; });
    queue.Cancel(cancelled);
    clock.Advance(29);
    queue.RunDue();
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(queue.NextDue(), clock.NowMs() + 1);
    clock.Advance(1);
    queue.RunDue();
    EXPECT_EQ(order, "abc");
    EXPECT_FALSE(queue.NextDue().has_value());
}

TEST(TimerQueueTest, SlotReplacesItsTimerAndCancelsOnDestruction) {
    VirtualClock clock;
    TimerQueue queue(clock);
    int fired = 0;
    {
        TimerSlot slot(queue);
        slot.Start(10, [&] { fired += 1; });
        slot.Start(20, [&] { fired += 10; });
        clock.Advance(20);
        queue.RunDue();
        // The second Start replaced the first; had both run, this would be 11.
        EXPECT_EQ(fired, 10);
        EXPECT_FALSE(slot.Pending());
        // Still pending when the slot leaves scope, so its 100 must never be added.
        slot.Start(5, [&] { fired += 100; });
    }
    clock.Advance(5);
    queue.RunDue();
    EXPECT_EQ(fired, 10);
}

}  // namespace
}  // namespace corvanta::server
