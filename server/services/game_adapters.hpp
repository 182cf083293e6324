#pragma once

// The social and services modules seen through the accounts and the lobby. Header-only on
// purpose: only the server assembly includes it, so these libraries never link the game itself.

#include <memory>

#include "server/accounts/accounts.hpp"
#include "server/lobby/lobby.hpp"
#include "server/services/server_modules.hpp"

namespace corvanta::server {

class AccountPlayers final : public Players {
  public:
    explicit AccountPlayers(Accounts& accounts) : accounts_(accounts) {}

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
    std::vector<PlayerCard> SearchByName(std::string_view fragment,
                                         std::size_t limit) const override {
        std::vector<PlayerCard> found;
        for (const auto& account : accounts_.SearchByName(std::string(fragment), limit)) {
            if (auto card = Find(account.id)) found.push_back(std::move(*card));
        }
        return found;
    }
    void Rename(std::string_view id, std::string_view name) override {
        accounts_.Rename(std::string(id), std::string(name));
    }
    void SetPicture(std::string_view id, std::string_view picture) override {
        accounts_.SetPicture(std::string(id), std::string(picture));
    }

  private:
    Accounts& accounts_;
};

class LobbyTables final : public Tables {
  public:
    LobbyTables(Lobby& lobby, ConnectionRegistry& registry) : lobby_(lobby), registry_(registry) {}

    std::optional<TableInfo> TableOf(std::string_view account) const override {
        const std::string id = lobby_.TableOf(std::string(account));
        if (id.empty()) return std::nullopt;
        return Find(id);
    }
    std::optional<TableInfo> Find(std::string_view tableId) const override {
        Table* table = lobby_.Find(std::string(tableId));
        if (table == nullptr || table->CurrentPhase() == Table::Phase::Closed) return std::nullopt;
        const TableSpec& spec = table->Spec();
        TableInfo info{
            spec.id, spec.bootValue, spec.label, spec.seats, spec.seats - table->FreeSeats(), {}};
        // The people at the table are the connected accounts the lobby has seated there.
        for (const auto& account : registry_.OnlineAccounts()) {
            if (table->Seats(account) && lobby_.TableOf(account) == spec.id)
                info.seated.push_back({account, table->SeatOf(account)});
        }
        return info;
    }
    // Public or private alike; the table sends the new player its snapshot.
    std::optional<std::string> Join(std::string_view account, std::string_view tableId) override {
        return lobby_.JoinTable(std::string(account), std::string(tableId));
    }

  private:
    Lobby& lobby_;
    ConnectionRegistry& registry_;
};

// The modules with the adapters they are built on, kept alive together by the server assembly.
struct AssembledModules {
    AssembledModules(Accounts& accounts, Lobby& lobby, Database& db, TimerQueue& timers,
                     Router& router, ConnectionRegistry& registry, Ledger& ledger,
                     std::string dataDir)
        : players(accounts),
          tables(lobby, registry),
          modules(ModuleServices{
              db, timers, router, registry, ledger, players, tables, std::move(dataDir),
              PublisherSettings{},
              [&accounts](const std::string& account) { accounts.Delete(account); }}) {}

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
