#pragma once

// The social and services modules seen through the accounts and the lobby. Header-only on
// purpose: only the server assembly includes it, so these libraries never link the game itself.

#include "server/accounts/accounts.hpp"
#include "server/lobby/lobby.hpp"
#include "server/services/server_modules.hpp"

#include <memory>

namespace corvanta::server {

class AccountPlayers final : public Players {
 public:
  AccountPlayers(Accounts& accounts, Database& db) : accounts_(accounts), db_(db) {}

  std::optional<PlayerCard> Find(std::string_view id) const override {
    const auto account = accounts_.Find(std::string(id));
    if (!account) return std::nullopt;
    PlayerCard card;
    card.id = account->id;
    card.name = account->name;
    card.picture = account->picture;
    card.level = account->level;
    card.levelPoints = account->levelPoints;
    card.levelTarget = Accounts::LevelTarget(account->level);
    card.handsPlayed = account->gamesPlayed;
    card.handsWon = account->gamesWon;
    return card;
  }
  std::vector<PlayerCard> SearchByName(std::string_view fragment, std::size_t limit) const override {
    auto stmt = db_.Prepare(
        "SELECT id FROM accounts WHERE kind <> 'robot' AND instr(lower(name), lower(?1)) > 0 ORDER BY name LIMIT ?2");
    stmt.Bind(1, fragment).Bind(2, static_cast<std::int64_t>(limit));
    std::vector<PlayerCard> found;
    while (stmt.Step()) {
      if (auto card = Find(stmt.Text(0))) found.push_back(std::move(*card));
    }
    return found;
  }
  void Rename(std::string_view id, std::string_view name) override {
    db_.Prepare("UPDATE accounts SET name = ?2 WHERE id = ?1").Bind(1, id).Bind(2, name).Run();
  }
  void SetPicture(std::string_view id, std::string_view picture) override {
    db_.Prepare("UPDATE accounts SET picture = ?2 WHERE id = ?1").Bind(1, id).Bind(2, picture).Run();
  }

 private:
  Accounts& accounts_;
  Database& db_;
};

class LobbyTables final : public Tables {
 public:
  LobbyTables(Lobby& lobby, ConnectionRegistry& registry, Router& router)
      : lobby_(lobby), registry_(registry), router_(router) {}

  std::optional<TableInfo> TableOf(std::string_view account) const override {
    const std::string id = lobby_.TableOf(std::string(account));
    if (id.empty()) return std::nullopt;
    return Find(id);
  }
  std::optional<TableInfo> Find(std::string_view tableId) const override {
    Table* table = lobby_.Find(std::string(tableId));
    if (table == nullptr || table->CurrentPhase() == Table::Phase::Closed) return std::nullopt;
    const TableSpec& spec = table->Spec();
    TableInfo info{spec.id, spec.bootValue, spec.label, spec.seats, spec.seats - table->FreeSeats(), {}};
    // The people at the table are the connected accounts the lobby has seated there.
    for (const auto& account : registry_.OnlineAccounts()) {
      if (table->Seats(account) && lobby_.TableOf(account) == spec.id) info.seated.push_back({account, table->SeatOf(account)});
    }
    return info;
  }
  std::optional<std::string> Join(std::string_view account, std::string_view tableId) override {
    Table* table = lobby_.Find(std::string(tableId));
    if (table == nullptr) return "This table is no longer available.";
    if (table->Spec().joinCode.empty()) return "Invitations can only be accepted for private tables.";
    // The lobby seats by the table's code and answers the player itself.
    router_.Dispatch(registry_.ConnectionOf(std::string(account)),
                     {{"en", "JPR"}, {"data", {{"code", table->Spec().joinCode}}}});
    return std::nullopt;
  }

 private:
  Lobby& lobby_;
  ConnectionRegistry& registry_;
  Router& router_;
};

// The modules with the adapters they are built on, kept alive together by the server assembly.
struct AssembledModules {
  AssembledModules(Accounts& accounts, Lobby& lobby, Database& db, TimerQueue& timers, Router& router,
                   ConnectionRegistry& registry, Ledger& ledger, std::string dataDir)
      : players(accounts, db),
        tables(lobby, registry, router),
        modules(ModuleServices{db, timers, router, registry, ledger, players, tables, std::move(dataDir), PublisherSettings{},
                               [&db](const std::string& account) {
                                 db.Prepare("DELETE FROM accounts WHERE id = ?1").Bind(1, account).Run();
                               }}) {}

  AccountPlayers players;
  LobbyTables tables;
  ServerModules modules;
};

// The modules behind the handle the assembly keeps (ServerApp::modules), for the transport's
// HTTP side and the configuration reply.
inline ServerModules& ModulesOf(const std::shared_ptr<void>& handle) {
  return std::static_pointer_cast<AssembledModules>(handle)->modules;
}

}  // namespace corvanta::server
