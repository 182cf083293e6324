#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/core/connection_registry.hpp"
#include "server/core/router.hpp"
#include "server/social/push_outbox.hpp"
#include "server/storage/ledger.hpp"

namespace corvanta::server {

// Signing out, deleting an account, and the device's push settings: "userLogout",
// "deleteAccount", "notiManage", "saveFirebaseTokenId".
class AccountServices {
  public:
    using AccountHandler = std::function<void(const std::string& account)>;
    using SeatedCheck = std::function<bool(const std::string& account)>;

    AccountServices(ConnectionRegistry& registry, Ledger& ledger, PushOutbox& push,
                    SeatedCheck seated);
    void Register(Router& router);
    // Each module that keeps records of an account removes them here.
    void OnDelete(AccountHandler handler) { forgetters_.push_back(std::move(handler)); }

  private:
    void Logout(const Request& request, const std::string& text);
    void Delete(const Request& request);

    ConnectionRegistry& registry_;
    Ledger& ledger_;
    PushOutbox& push_;
    SeatedCheck seated_;
    std::vector<AccountHandler> forgetters_;
};

}  // namespace corvanta::server
