#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/core/connection_registry.hpp"
#include "server/services/maintenance.hpp"
#include "server/social/players.hpp"
#include "server/social/tables.hpp"
#include "server/storage/ledger.hpp"
#include "wire/sio_server.hpp"

namespace corvanta::server {

// What the operator may do to a running server: schedule or cancel maintenance, credit chips,
// list tables and connections. Reached by POST "/operator" from loopback only, with the token the
// server wrote to its data folder.
class OperatorCommands {
  public:
    static constexpr std::int64_t kMaxCredit = 1'000'000'000;

    OperatorCommands(ConnectionRegistry& registry, Ledger& ledger, Players& players, Tables& tables,
                     Maintenance& maintenance, std::string token);

    // {"command": "maintenance", "action": "schedule", "inMinutes": n, "minutes": n, "message":
    // text}
    // {"command": "maintenance", "action": "cancel"}
    // {"command": "credit", "account": id, "chips": n}
    // {"command": "tables"}, {"command": "connections"}
    // Answers {"ok": true, ...} or {"ok": false, "error": text}.
    nlohmann::json Run(const nlohmann::json& command);

    // Nothing unless the path is "/operator".
    std::optional<wire::HttpServerResponse> Handle(const wire::HttpServerRequest& request);

    static bool IsLoopback(const std::string& address);
    // The token arrives once the server listens; until then every request is turned away.
    void SetToken(std::string token) { token_ = std::move(token); }

  private:
    nlohmann::json RunMaintenance(const nlohmann::json& command);
    nlohmann::json Credit(const nlohmann::json& command);
    nlohmann::json ListTables();
    nlohmann::json ListConnections();
    // An account's chip movements in order, each with the balance it left.
    nlohmann::json AccountLedger(const nlohmann::json& command);

    ConnectionRegistry& registry_;
    Ledger& ledger_;
    Players& players_;
    Tables& tables_;
    Maintenance& maintenance_;
    std::string token_;
};

// A fresh random operator token, written where only the server's user can read it.
std::string WriteOperatorToken(const std::string& dataDir);
std::string ReadOperatorToken(const std::string& dataDir);

}  // namespace corvanta::server
