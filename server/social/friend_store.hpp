#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/clock.hpp"
#include "server/storage/database.hpp"

namespace corvanta::server {

struct FriendRequest {
    std::int64_t id = 0;
    std::string sender;
    std::string receiver;
};

// Friendships (kept in both directions), pending requests and blocks.
class FriendStore {
  public:
    FriendStore(Database& db, const Clock& clock);

    bool AreFriends(std::string_view a, std::string_view b);
    std::vector<std::string> Friends(std::string_view account);  // oldest friendship first
    void Befriend(std::string_view a, std::string_view b);       // also drops requests between them
    void Unfriend(std::string_view a, std::string_view b);

    // The request id; an existing request between the same two (same direction) is reused.
    std::int64_t AddRequest(std::string_view sender, std::string_view receiver);
    std::optional<FriendRequest> Request(std::int64_t id);
    std::optional<FriendRequest> RequestBetween(std::string_view sender, std::string_view receiver);
    std::vector<FriendRequest> RequestsTo(std::string_view receiver);  // oldest first
    void DropRequest(std::int64_t id);

    void Block(std::string_view blocker, std::string_view blocked);
    void Unblock(std::string_view blocker, std::string_view blocked);
    bool Blocks(std::string_view blocker, std::string_view blocked);
    bool EitherBlocks(std::string_view a, std::string_view b) {
        return Blocks(a, b) || Blocks(b, a);
    }
    std::vector<std::string> Blocked(std::string_view blocker);

    // Everything that names the account, for account deletion.
    void Forget(std::string_view account);

  private:
    std::vector<std::string> Column(std::string_view sql, std::string_view account);

    Database& db_;
    const Clock& clock_;
};

}  // namespace corvanta::server
