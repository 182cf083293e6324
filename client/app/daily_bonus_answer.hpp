#pragma once

namespace corvanta {

class DailyBonusUI;

// The headless player's way through the daily bonus, out of the table's reach: it spins the
// wheel, waits for the collect pop-up to show its button and collects; never the extra-coins
// video. True while a bonus screen stands over the dashboard.
class DailyBonusAnswer {
  public:
    bool operator()();

  private:
    const DailyBonusUI* collected_ = nullptr;  // collected, closing on its own
};

}  // namespace corvanta
