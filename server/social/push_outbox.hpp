#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/clock.hpp"
#include "server/storage/database.hpp"

namespace corvanta::server {

struct PushNotice {
    std::string account;
    std::string kind;
    std::string text;
    std::int64_t atMs = 0;
};

// Push messaging's development stand-in: each device's token and notification switch, and the
// notices that would go out, kept in a table instead of being sent to a push service.
class PushOutbox {
  public:
    PushOutbox(Database& db, const Clock& clock);

    void SaveToken(std::string_view account, std::string_view token);
    void SetEnabled(std::string_view account, bool enabled);
    bool Enabled(std::string_view account);  // on until the player turns it off

    // Recorded only while the account's notifications are on; false otherwise.
    bool Notify(std::string_view account, std::string_view kind, std::string_view text);
    std::vector<PushNotice> Notices(std::string_view account);

    void Forget(std::string_view account);

  private:
    Database& db_;
    const Clock& clock_;
};

}  // namespace corvanta::server
