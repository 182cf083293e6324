/*
 * Gives the table its chat, emoji and gift openers and the dashboard its leaderboard opener,
 * leaving the other fields of `later` as they came. The lambdas hold a reference to `social`,
 * which must outlive both sets of hooks.
 */
#include "client/app/table_social.hpp"

namespace corvanta {

void ConnectTableSocial(SessionScene& scene, PlayUI& table, const SocialScreens& social) {
    table.SetSocialScreens(
        {.openChat = [&social](engine::Node& parent) { social.OpenChat(parent); },
         .openEmoji = [&social](engine::Node& parent) { social.OpenEmoji(parent); },
         .openGift = [&social](engine::Node& parent, std::int32_t fromSi,
                               std::int32_t toSi) { social.OpenGift(parent, fromSi, toSi); }});
}

LaterScreens DashboardSocial(LaterScreens later, const SocialScreens& social) {
    later.leaderboard = [&social](engine::Node& parent, const std::string& type,
                                  const msg::Leaderboard& board) {
        social.OpenLeaderboard(parent, type, board);
    };
    return later;
}

}  // namespace corvanta
