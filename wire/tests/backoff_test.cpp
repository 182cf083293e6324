/*
 * Checks the delays Backoff hands out: growth up to a cap, the restart after Reset, the jitter
 * band and very long runs.
 */
#include "wire/backoff.hpp"

#include <gtest/gtest.h>

namespace wire {
namespace {

using std::chrono::milliseconds;

TEST(Backoff, GrowsThenCapsWithoutJitter) {
    Backoff backoff({milliseconds(100), milliseconds(1000), 2.0, 0.0}, 1);
    for (const auto expected : {100, 200, 400, 800, 1000, 1000})
        EXPECT_EQ(backoff.Next().count(), expected);
    backoff.Reset();
    EXPECT_EQ(backoff.Next().count(), 100);
}

TEST(Backoff, JitterStaysWithinItsBand) {
    Backoff backoff({milliseconds(1000), milliseconds(8000), 2.0, 0.5}, 7);
    double bound = 1000;
    // The bound runs 1000, 2000, 4000, 8000 and then stays; jitter of 0.5 may take up to half of
    // it off.
    for (int attempt = 0; attempt < 6; ++attempt, bound = std::min(bound * 2, 8000.0)) {
        const auto delay = static_cast<double>(backoff.Next().count());
        EXPECT_GE(delay, bound * 0.5 - 1);
        EXPECT_LE(delay, bound);
    }
}

TEST(Backoff, NeverOverflowsAfterManyAttempts) {
    // Uncapped, a factor of 10 would exceed the range of a double within these attempts.
    Backoff backoff({milliseconds(500), milliseconds(30000), 10.0, 0.0}, 3);
    milliseconds last{};
    for (int attempt = 0; attempt < 5000; ++attempt) last = backoff.Next();
    EXPECT_EQ(last.count(), 30000);
}

}  // namespace
}  // namespace wire
