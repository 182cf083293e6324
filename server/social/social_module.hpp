#pragma once

#include <string>
#include <string_view>

#include "server/social/chat_store.hpp"
#include "server/social/friend_store.hpp"
#include "server/social/friends.hpp"
#include "server/social/invitations.hpp"
#include "server/social/leaderboard.hpp"
#include "server/social/private_chat.hpp"
#include "server/social/profile.hpp"
#include "server/social/push_outbox.hpp"
#include "server/social/shop_catalogue.hpp"
#include "server/social/table_chat.hpp"

namespace corvanta::server {

// Friends, invitations, private chat, leaderboard, profiles and table chat, with their tables,
// registered on the router in one step.
class SocialModule {
  public:
    explicit SocialModule(SocialContext ctx, ShopCatalogue catalogue = {});
    SocialModule(const SocialModule&) = delete;
    SocialModule& operator=(const SocialModule&) = delete;

    // Sends the price list and the phrase list to an account that has just signed in.
    void WelcomeSignedIn(const std::string& account);
    // For the sign-in reply: "friends" and "avatars".
    std::vector<std::string> FriendIds(std::string_view account) {
        return friendStore_.Friends(account);
    }
    std::vector<std::int64_t> OwnedAvatars(std::string_view account) {
        return profile_.OwnedAvatars(account);
    }
    std::size_t PendingFriendRequests(std::string_view account) {
        return friendStore_.RequestsTo(account).size();
    }

    Leaderboard& leaderboard() { return leaderboard_; }
    PushOutbox& push() { return push_; }
    // Removes every social record of a deleted account.
    void Forget(std::string_view account);

  private:
    SocialContext ctx_;
    ShopCatalogue catalogue_;
    FriendStore friendStore_;
    ChatStore chatStore_;
    PushOutbox push_;
    Friends friends_;
    Invitations invitations_;
    PrivateChat chat_;
    Leaderboard leaderboard_;
    Profile profile_;
    TableChat tableChat_;
};

}  // namespace corvanta::server
