#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

class ChatUI;
class EmojiChatUI;
class FriendsRequestCell;
class FriendsUI;
class GiftScreen;
class InviteUI;
class PrivateChat;
class RankUI;
struct FriendsHooks;

// Makes the social pop-ups as children of the screen that opens them.
class SocialScreens {
  public:
    SocialScreens(const engine::gfx::Pictures& pictures, PictureServices services)
        : pictures_(pictures), services_(std::move(services)) {}

    // One picker of each kind at a time: a second tap while one is open does nothing more.
    void OpenChat(engine::Node& parent) const;
    void OpenEmoji(engine::Node& parent) const;
    // A new gift screen for every tap on a seat's gift button.
    GiftScreen& OpenGift(engine::Node& parent, std::int32_t fromSi, std::int32_t toSi) const;

    // The leaderboard's answer: made on `parent` when none is open, then shown.
    RankUI& OpenLeaderboard(engine::Node& parent, const std::string& type,
                            const msg::Leaderboard& board) const;

    // The friends screen with a friends list: made on `parent` with the all-friends tab open
    // when none is open, else the open one takes the list.
    FriendsUI& OpenFriends(engine::Node& parent, const std::vector<msg::Buddy>& buddies,
                           const FriendsHooks& hooks) const;

    // The invite screen over the table; one at a time.
    InviteUI& OpenInvite(engine::Node& parent, const std::vector<msg::InviteFriend>& friends) const;
    static bool InviteOpen();

    // The private chat screen; one at a time.
    PrivateChat& OpenPrivateChat(engine::Node& parent) const;

    // A banner for one arriving friend request or table invitation.
    FriendsRequestCell& ShowRequestBanner(engine::Node& parent, const msg::IncomingRequest& request,
                                          bool isInvitation) const;

  private:
    const engine::gfx::Pictures& pictures_;
    PictureServices services_;
};

}  // namespace corvanta
