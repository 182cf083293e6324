/*
 * Builds the modules, wires account deletion through them and joins their HTTP handlers into one.
 * StartedListening must follow construction before the operator can get in.
 */
#include "server/services/server_modules.hpp"

namespace corvanta::server {

// Members are built in the header's order, which matters: accounts needs social's push and
// operators needs maintenance. The lambda captures the Tables object itself, because the parameter
// s is gone once construction ends.
ServerModules::ServerModules(ModuleServices s)
    : social(SocialContext{s.db, s.timers.clock(), s.router, s.registry, s.ledger, s.players,
                           s.tables}),
      bonuses(s.db, s.timers.clock(), s.registry, s.ledger),
      maintenance(s.registry, s.timers),
      accounts(s.registry, s.ledger, social.push(),
               [&tables = s.tables](const std::string& account) {
                   return tables.TableOf(account).has_value();
               }),
      http(s.db, s.timers.clock(), s.dataDir, s.publisher),
      operators(s.registry, s.ledger, s.players, s.tables, maintenance, std::string()),
      dataDir_(s.dataDir) {
    bonuses.Register(s.router);
    accounts.OnDelete([this](const std::string& account) {
        social.Forget(account);
        bonuses.Forget(account);
    });
    // Calling an empty std::function would throw, so the callback is registered only if one was
    // given.
    if (s.deleteAccount) accounts.OnDelete(s.deleteAccount);
    accounts.Register(s.router);
}

void ServerModules::StartedListening() {
    // Without a data folder nothing is kept on disk and the operator has no way in.
    if (!dataDir_.empty()) operators.SetToken(WriteOperatorToken(dataDir_));
}

void ServerModules::AddLoginFields(const std::string& account, nlohmann::json& data) {
    data["friends"] = social.FriendIds(account);
    data["avatars"] = social.OwnedAvatars(account);
    data["friendRequestCount"] = social.PendingFriendRequests(account);
    social.WelcomeSignedIn(account);
}

std::optional<wire::HttpServerResponse> ServerModules::HandleHttp(
    const wire::HttpServerRequest& request) {
    // An empty answer means the path is not the operator's, and the request moves on to http.
    if (auto answer = operators.Handle(request)) return answer;
    return http.Handle(request);
}

}  // namespace corvanta::server
