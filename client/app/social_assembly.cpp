/*
 * Wires the social pop-ups into the table and the dashboard by filling their hooks with lambdas.
 * The table receives its set through SetSocialScreens, the dashboard gets an amended copy of its
 * LaterScreens, and the screen directory gets lookups for the friends and chat screens. The
 * lambdas hold references to `social`, the table and the dashboard node, so these must outlive the
 * hooks.
 */
#include "client/app/social_assembly.hpp"

#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/friends/friends_ui.hpp"
#include "client/social/private_chat/private_chat.hpp"

namespace corvanta {

void ConnectTableSocial(PlayUI& table, const SocialScreens& social, engine::Node& dashboard) {
    table.SetSocialScreens(
        {.openChat = [&social](engine::Node& parent) { social.OpenChat(parent); },
         .openEmoji = [&social](engine::Node& parent) { social.OpenEmoji(parent); },
         .openGift = [&social](engine::Node& parent, std::int32_t fromSi,
                               std::int32_t toSi) { social.OpenGift(parent, fromSi, toSi); },
         .showBanner =
             [&social, &table, &dashboard](const msg::IncomingRequest& request, bool isInvitation) {
                 // Decided when a banner arrives, not when the hooks are made, so the same hook
                 // serves both screens as the player moves between them.
                 const bool overDashboard = table.gs().state().currentState == UIState::Dashboard;
                 social.ShowRequestBanner(overDashboard ? dashboard : table.node(), request,
                                          isInvitation);
             },
         .openInvite =
             [&social](engine::Node& parent, const std::vector<msg::InviteFriend>& friends) {
                 social.OpenInvite(parent, friends);
             },
         .inviteOpen = [] { return SocialScreens::InviteOpen(); }});
    // The dispatcher finds the open friends and chat screens through the directory.
    ScreenDirectory& screens = table.gs().screens();
    // A lookup is stored, not a pointer, so a screen that was closed and opened again is found
    // afresh.
    screens.friends = []() -> FriendsPort* { return FriendsUI::Inst().get(); };
    screens.privateChat = []() -> PrivateChatPort* { return PrivateChat::Inst().get(); };
}

LaterScreens DashboardSocial(LaterScreens later, const SocialScreens& social) {
    later.leaderboard = [&social](engine::Node& parent, const std::string& type,
                                  const msg::Leaderboard& board) {
        social.OpenLeaderboard(parent, type, board);
    };
    // `ready` and `show` are copied out of `later` here, so the rewarded video hooks must be set
    // before this call; changes made afterwards don't reach the friends screen.
    later.friends = [&social, ready = later.rewardedVideoReady, show = later.showRewardedVideo](
                        engine::Node& parent, const std::vector<msg::Buddy>& buddies) {
        // The dashboard is the friends screen's parent and outlives it.
        FriendsHooks hooks{ready, show, [&parent](const std::string& userId) {
                               // The dashboard component is looked up when a request is sent; if
                               // the parent has none, the request is dropped.
                               if (auto* dashboard = parent.GetComponent<DashboardUI>()) {
                                   dashboard->sendFriendRequest(userId);
                               }
                           }};
        social.OpenFriends(parent, buddies, hooks);
    };
    later.privateChat = [&social](engine::Node& parent) { social.OpenPrivateChat(parent); };
    return later;
}

}  // namespace corvanta
