#include "engine/core/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kTick = 1e-9;

TEST(FramePacer, RateComesFromTheSettingOrDefaultsToSixty) {
    struct Case {
        double rate;
        double period;
    };
    for (const Case& c : {Case{60, 1.0 / 60}, Case{144, 1.0 / 144}, Case{30, 1.0 / 30},
                          Case{0, 1.0 / 60}, Case{-5, 1.0 / 60}}) {
        EXPECT_NEAR(FramePacer(c.rate).period(), c.period, kTick) << c.rate;
    }
}

TEST(FramePacer, AQuickFrameWaitsOutTheRestOfItsPeriod) {
    FramePacer pacer(60);
    EXPECT_NEAR(pacer.WaitAfterFrame(0, 0.002), 1.0 / 60 - 0.002, kTick);
    // The next frame starts when the wait is over and is timed from the schedule.
    EXPECT_NEAR(pacer.WaitAfterFrame(1.0 / 60, 1.0 / 60 + 0.001), 1.0 / 60 - 0.001, kTick);
}

TEST(FramePacer, ASlowFrameIsMadeUpByTheNextWithoutDriftingTheRate) {
    FramePacer pacer(60);
    EXPECT_EQ(pacer.WaitAfterFrame(0, 0.020), 0);  // 3.3 ms late
    // The next frame ends at 21 ms and is due at 33.3 ms: over two frames the rate holds.
    EXPECT_NEAR(pacer.WaitAfterFrame(0.020, 0.021), 2.0 / 60 - 0.021, kTick);
}

TEST(FramePacer, AfterAStallTheLoopStartsAfreshInsteadOfRacing) {
    FramePacer pacer(60);
    pacer.WaitAfterFrame(0, 0.001);
    EXPECT_EQ(pacer.WaitAfterFrame(1.0 / 60, 5.0), 0);  // suspended for seconds
    // No burst of catch-up frames: the following one waits a whole period again.
    EXPECT_NEAR(pacer.WaitAfterFrame(5.0, 5.001), 1.0 / 60 - 0.001, kTick);
}

TEST(FramePacer, AStillScreenWaitsTwoPeriodsAndAChangeBringsTheFullRateBack) {
    FramePacer pacer(60);
    const double p = 1.0 / 60;
    struct Frame {
        bool changed;
        double due;  // when the next frame starts
    };
    // Moving; still for four frames; something stepping every other frame; moving again.
    const Frame frames[] = {{true, 1 * p},   {false, 2 * p}, {false, 4 * p},  {false, 6 * p},
                            {false, 8 * p},  {true, 9 * p},  {false, 10 * p}, {true, 11 * p},
                            {false, 12 * p}, {true, 13 * p}, {true, 14 * p}};
    double started = 0;
    for (const Frame& f : frames) {
        const double wait = pacer.WaitAfterFrame(started, started + 0.001, f.changed);
        EXPECT_NEAR(started + 0.001 + wait, f.due, kTick) << "frame at " << started / p;
        started = f.due;
    }
}

}  // namespace
}  // namespace engine
