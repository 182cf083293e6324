#pragma once

#include "server/social/chat_store.hpp"
#include "server/social/friend_store.hpp"
#include "server/social/social_context.hpp"

namespace corvanta::server {

// Private chat between friends: "CBL" partners, "SBCL" pages of a conversation, "SMTB" sending.
class PrivateChat {
  public:
    static constexpr std::size_t kPageSize = 20;
    static constexpr std::size_t kMaxLength = 500;  // bytes of one message

    PrivateChat(SocialContext& ctx, FriendStore& friends, ChatStore& store);
    void Register();

  private:
    void Partners(const Request& request);
    void Conversation(const Request& request);
    void Send(const Request& request);

    SocialContext& ctx_;
    FriendStore& friends_;
    ChatStore& store_;
};

}  // namespace corvanta::server
