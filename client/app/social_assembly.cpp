#include "client/app/social_assembly.hpp"

#include "client/session/manager/gs.hpp"

namespace corvanta {

void ConnectTableSocial(PlayUI& table, const SocialScreens& social, engine::Node& dashboard) {
    table.SetSocialScreens(
        {.openChat = [&social](engine::Node& parent) { social.OpenChat(parent); },
         .openEmoji = [&social](engine::Node& parent) { social.OpenEmoji(parent); },
         .openGift = [&social](engine::Node& parent, std::int32_t fromSi,
                               std::int32_t toSi) { social.OpenGift(parent, fromSi, toSi); },
         .showBanner =
             [&social, &table, &dashboard](const msg::IncomingRequest& request, bool isInvitation) {
                 const bool overDashboard = table.gs().state().currentState == UIState::Dashboard;
                 social.ShowRequestBanner(overDashboard ? dashboard : table.node(), request,
                                          isInvitation);
             }});
}

LaterScreens DashboardSocial(LaterScreens later, const SocialScreens& social) {
    later.leaderboard = [&social](engine::Node& parent, const std::string& type,
                                  const msg::Leaderboard& board) {
        social.OpenLeaderboard(parent, type, board);
    };
    return later;
}

}  // namespace corvanta
