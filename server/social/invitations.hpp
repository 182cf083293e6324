#pragma once

#include <set>
#include <string>
#include <utility>

#include "server/social/friend_store.hpp"
#include "server/social/social_context.hpp"

namespace corvanta::server {

// Table invitations between friends: "ITF" lists who can be invited, "IPR" invites, "AIPR" accepts.
class Invitations {
  public:
    Invitations(SocialContext& ctx, FriendStore& friends);
    void Register();

  private:
    void Invitable(const Request& request);
    void Invite(const Request& request);
    void Accept(const Request& request);
    TableInfo RequireOwnTable(const Request& request) const;

    SocialContext& ctx_;
    FriendStore& friends_;
    std::set<std::pair<std::string, std::string>> open_;  // (invitee, table id)
};

}  // namespace corvanta::server
