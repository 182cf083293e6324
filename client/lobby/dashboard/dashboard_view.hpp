#pragma once

#include "client/lobby/dashboard/dashboard_ui.hpp"

namespace corvanta {

// Builds the dashboard's look on its node: the player bar, the table strip, the private-table
// and rules entries, the row of lobby buttons, the particles and the native advert panel; wires
// every button to the screen and hands the screen the parts it writes to.
void BuildDashboardView(DashboardUI& dashboard, std::function<void()> openHelp);

}  // namespace corvanta
