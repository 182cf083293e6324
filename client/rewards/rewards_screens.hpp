#pragma once

#include "client/rewards/rewards_host.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

class DailyBonusUI;
class FreeChips;

// The reward pop-ups, each created as a child of `parent` (the dashboard's screen).
DailyBonusUI& OpenDailyBonus(engine::Node& parent, RewardsHost& host);
FreeChips& OpenFreeChips(engine::Node& parent, RewardsHost& host);

}  // namespace corvanta
