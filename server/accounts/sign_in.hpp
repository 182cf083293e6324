#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/accounts/accounts.hpp"
#include "server/core/connection_registry.hpp"
#include "server/core/router.hpp"

namespace corvanta::server {

class Lobby;

// "GAME_LOGIN" and "TutorialEnd". The development identity provider cannot be verified: a
// Facebook or Google id is taken as sent.
class SignInService {
  public:
    // Adds fields to a login reply's "data" (friends, avatars, request counts, ...).
    using LoginExtension = std::function<void(const std::string& account, nlohmann::json& data)>;

    SignInService(Accounts& accounts, Ledger& ledger, ConnectionRegistry& registry, Lobby& lobby);

    void Register(Router& router);
    void AddLoginExtension(LoginExtension extension) {
        extensions_.push_back(std::move(extension));
    }

    nlohmann::json LoginData(const Account& account, std::int64_t chips,
                             const std::optional<DailyBonus>& bonus,
                             const std::string& tableId) const;

  private:
    void SignIn(const Request& request);

    Accounts& accounts_;
    Ledger& ledger_;
    ConnectionRegistry& registry_;
    Lobby& lobby_;
    std::vector<LoginExtension> extensions_;
};

}  // namespace corvanta::server
