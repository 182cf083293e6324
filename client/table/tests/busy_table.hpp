#pragma once

#include "client/table/tests/table_harness.hpp"

namespace corvanta::testing {

// The busiest the table gets in play, built through the table screen's own operations: four
// seats, my turn with a 14-card hand in framed groups, ten table melds in two bands, my timer
// ring running, a chat bubble on a seat and chip stacks flying to the pot. Frame() moves it
// on by one frame and starts those again as they end, so it stays that busy for as long as it
// is driven.
class BusyTable {
  public:
    static constexpr double kFrame = 1.0 / 60;

    // The harness must have started.
    explicit BusyTable(TableHarness& harness);

    void Frame();

  private:
    void Chat();
    void FlyChips();

    TableHarness& harness_;
    int frame_ = 0;
};

}  // namespace corvanta::testing
