/*
 * Opens a reward pop-up by adding a named child to the parent and putting the screen's component
 * on it, with the host passed through.
 */
#include "client/rewards/rewards_screens.hpp"

#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/rewards/free_chips/free_chips.hpp"

namespace corvanta {

DailyBonusUI& OpenDailyBonus(engine::Node& parent, RewardsHost& host) {
    return parent.AddChild("DailyBonusUI").AddComponent<DailyBonusUI>(host);
}

FreeChips& OpenFreeChips(engine::Node& parent, RewardsHost& host) {
    return parent.AddChild("FreeChips").AddComponent<FreeChips>(host);
}

}  // namespace corvanta
