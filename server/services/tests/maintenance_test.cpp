/*
 * Checks that a maintenance window is announced, started, ended, cancelled or refused as connected
 * clients see it. Both clients connect before a window is scheduled, and the tests read the MMOF
 * messages each has received. Time is virtual, so start and end happen only when a test advances
 * it.
 */
#include "server/services/maintenance.hpp"

#include "server/testing/social_fixture.hpp"

namespace corvanta::server::testing {
namespace {

constexpr std::int64_t kMinute = 60'000;

class MaintenanceTest : public SocialFixture {
  protected:
    // The clock must move first, since RunDue fires the timers that are due at the clock's current
    // time.
    void Advance(std::int64_t ms) {
        clock.Advance(ms);
        timers.RunDue();
    }
    TimerQueue timers{clock};
    Maintenance maintenance{registry, timers};
    Client ann = Connect("u-ann", "Annie");
    Client bob = Connect("u-bob", "Bobby");
};

TEST_F(MaintenanceTest, ScheduleStartAndEndArePushedToEveryConnectedClient) {
    const std::int64_t start = clock.NowMs() + 10 * kMinute;
    ASSERT_TRUE(maintenance.Schedule(start, start + 30 * kMinute, "Back soon"));
    for (const Client* client : {&ann, &bob}) {
        const auto pushed = client->LastData("MMOF");
        EXPECT_EQ(pushed["MM"], false);
        EXPECT_EQ(pushed["MMSFLAG"], true);
        EXPECT_EQ(pushed["MMSD"], Maintenance::IsoTime(start));
        EXPECT_EQ(pushed["MMMSG"], "Back soon");
    }
    EXPECT_EQ(Maintenance::IsoTime(1'700'000'000'000), "2023-11-14T22:13:20Z");

    Advance(10 * kMinute);
    EXPECT_EQ(ann.LastData("MMOF")["MM"], true);
    EXPECT_TRUE(maintenance.ConfigFields()["MM"]);
    Advance(30 * kMinute);
    EXPECT_EQ(ann.LastData("MMOF")["MMSFLAG"], false);
    EXPECT_EQ(ann.LastData("MMOF")["MM"], false);
    // One push each for scheduling, for the start at minute 10 and for the end at minute 40.
    EXPECT_EQ(ann.All("MMOF").size(), 3u);
}

TEST_F(MaintenanceTest, CancelStopsTheCountdownEverywhere) {
    ASSERT_TRUE(maintenance.Schedule(clock.NowMs() + kMinute, clock.NowMs() + 2 * kMinute));
    maintenance.Cancel();
    EXPECT_EQ(bob.LastData("MMOF")["MMSFLAG"], false);
    Advance(5 * kMinute);  // the cancelled start and end push nothing more
    // The two are the schedule and the cancellation; five minutes is well past the planned end at
    // minute two.
    EXPECT_EQ(bob.All("MMOF").size(), 2u);
    EXPECT_FALSE(maintenance.ConfigFields()["MMSFLAG"]);
}

TEST_F(MaintenanceTest, RefusesAWindowThatIsEmptyOrOver) {
    const std::int64_t now = clock.NowMs();
    EXPECT_FALSE(maintenance.Schedule(now + kMinute, now + kMinute));
    EXPECT_FALSE(maintenance.Schedule(now - 2 * kMinute, now - kMinute));
    // Refused windows must not reach the clients at all.
    EXPECT_TRUE(ann.All("MMOF").empty());
    EXPECT_TRUE(maintenance.Schedule(now - kMinute, now + kMinute));  // already running
    // The start already lies in the past, so maintenance is on without the timers being run.
    EXPECT_EQ(ann.LastData("MMOF")["MM"], true);
}

}  // namespace
}  // namespace corvanta::server::testing
