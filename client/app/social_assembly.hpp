#pragma once

#include "client/lobby/host/later_screens.hpp"
#include "client/social/scene/social_screens.hpp"
#include "client/table/screen/play_ui.hpp"

namespace corvanta {

// Hands the table screen the social pop-ups it opens over itself. Banners go over the dashboard
// while it shows, over the table otherwise.
void ConnectTableSocial(PlayUI& table, const SocialScreens& social, engine::Node& dashboard);
// `later` with the social screens the dashboard opens.
LaterScreens DashboardSocial(LaterScreens later, const SocialScreens& social);

}  // namespace corvanta
