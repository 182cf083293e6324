#pragma once

#include <string>
#include <string_view>

#include "server/social/friend_store.hpp"
#include "server/social/push_outbox.hpp"
#include "server/social/social_context.hpp"

namespace corvanta::server {

// Friend lists, search, requests, blocks and pokes: "BL", "BUL", "buddyNotification",
// "findFriendsByName", "AB", "InviteFromLeaderboard", "HBR", "RB", "BU", "UBU", "pokeBuddy".
class Friends {
  public:
    Friends(SocialContext& ctx, FriendStore& store, PushOutbox& push);
    void Register();

  private:
    void List(const Request& request);
    void BlockedList(const Request& request);
    void PendingRequests(const Request& request);
    void Search(const Request& request);
    // Sends a friend request; the receiver sees it as `pushCode` when online.
    void SendRequest(const Request& request, const std::string& target,
                     const std::string& pushCode);
    void Answer(const Request& request);
    void Remove(const Request& request);
    void Block(const Request& request, bool block);
    void Poke(const Request& request);

    std::string Target(const Request& request, std::string_view key) const;
    void AnnounceAnswer(const std::string& sender, const std::string& receiver, bool accepted);

    SocialContext& ctx_;
    FriendStore& store_;
    PushOutbox& push_;
};

}  // namespace corvanta::server
