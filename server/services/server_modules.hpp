#pragma once

#include <functional>
#include <optional>
#include <string>

#include "server/core/timer_queue.hpp"
#include "server/economy/bonuses.hpp"
#include "server/services/account_services.hpp"
#include "server/services/http_services.hpp"
#include "server/services/maintenance.hpp"
#include "server/services/operator_commands.hpp"
#include "server/social/social_module.hpp"

namespace corvanta::server {

// What the social, economy and services modules are built on.
struct ModuleServices {
    Database& db;
    TimerQueue& timers;
    Router& router;
    ConnectionRegistry& registry;
    Ledger& ledger;
    Players& players;
    Tables& tables;
    std::string dataDir;  // uploaded pictures and the operator token
    PublisherSettings publisher;
    std::function<void(const std::string& account)> deleteAccount;  // the account record itself
};

// Every module of this folder and its neighbours, registered on the router in one step.
class ServerModules {
  public:
    explicit ServerModules(ModuleServices services);
    ServerModules(const ServerModules&) = delete;
    ServerModules& operator=(const ServerModules&) = delete;

    // Called once the server listens: only then is the operator token written, so a server that
    // cannot start leaves the running one's token alone.
    void StartedListening();
    // The sign-in reply's "friends", "avatars" and "friendRequestCount"; the client also gets the
    // shop prices and the table phrases.
    void AddLoginFields(const std::string& account, nlohmann::json& data);
    // "uploadImage", the uploaded pictures, the publisher's stand-ins and "/operator"; nothing for
    // other paths. Runs on the logic loop.
    std::optional<wire::HttpServerResponse> HandleHttp(const wire::HttpServerRequest& request);
    // The maintenance keys of the client configuration ("MM", "MMSFLAG", ...).
    nlohmann::json ConfigFields() const { return maintenance.ConfigFields(); }

    SocialModule social;
    Bonuses bonuses;
    Maintenance maintenance;
    AccountServices accounts;
    HttpServices http;
    OperatorCommands operators;

  private:
    std::string dataDir_;
};

}  // namespace corvanta::server
