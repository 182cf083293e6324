/*
 * Runs the social module inside a test with no sockets: the database is in memory, the clock is
 * virtual, and players and tables are plain maps. Connecting a client registers a recording peer
 * and binds it to an account; the client's requests then go through the router to the module, and
 * what is pushed back piles up in that peer for the test to read. The module works on the same
 * player and table objects the fixture holds, so a test can arrange or inspect them directly
 * between requests.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/social/social_module.hpp"

namespace corvanta::server::testing {

// A client link that keeps everything the server pushes to it.
class RecordingPeer final : public Peer {
  public:
    // Keeps a copy of each message in arrival order; the list grows until the client calls Clear.
    void Send(const nlohmann::json& message) override { received.push_back(message); }
    std::vector<nlohmann::json> received;
};

// Lookups return copies, so changing a found card leaves the store as it was; changes go through
// Rename, SetPicture or the public map.
class MemoryPlayers final : public Players {
  public:
    std::optional<PlayerCard> Find(std::string_view id) const override {
        const auto it = players.find(std::string(id));
        if (it == players.end()) return std::nullopt;
        return it->second;
    }
    std::vector<PlayerCard> SearchByName(std::string_view fragment,
                                         std::size_t limit) const override {
        // Matching ignores case and finds the fragment anywhere: "AX" finds "Max", and an empty
        // fragment finds everyone. The lambda takes unsigned char because tolower is undefined for
        // negative char values.
        auto lower = [](std::string text) {
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            return text;
        };
        std::vector<PlayerCard> found;
        for (const auto& [id, player] : players) {
            // The map is walked in id order, so when more players match than the limit allows,
            // those with the smallest ids are returned.
            if (found.size() < limit &&
                lower(player.name).find(lower(std::string(fragment))) != std::string::npos) {
                found.push_back(player);
            }
        }
        return found;
    }
    void Rename(std::string_view id, std::string_view name) override {
        // An unknown id makes at() throw std::out_of_range instead of quietly adding a player;
        // SetPicture does the same.
        players.at(std::string(id)).name = name;
    }
    void SetPicture(std::string_view id, std::string_view picture) override {
        players.at(std::string(id)).picture = picture;
    }
    std::map<std::string, PlayerCard> players;
};

class MemoryTables final : public Tables {
  public:
    std::optional<TableInfo> TableOf(std::string_view account) const override {
        // Searches seated people only; computer players are counted in occupied but have no entry
        // here. An account placed at two tables is found at the one whose id sorts first.
        for (const auto& [id, table] : tables) {
            for (const auto& seat : table.seated) {
                if (seat.account == account) return table;
            }
        }
        return std::nullopt;
    }
    std::optional<TableInfo> Find(std::string_view tableId) const override {
        const auto it = tables.find(std::string(tableId));
        if (it == tables.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> Join(std::string_view account, std::string_view tableId) override {
        auto& table = tables.at(std::string(tableId));
        // The next seat number is the count of seated people: with seats 0 and 1 taken, the
        // newcomer gets 2. Capacity is not checked, and an unknown table id throws at the lookup
        // above.
        table.seated.push_back({std::string(account), static_cast<int>(table.seated.size())});
        ++table.occupied;
        return std::nullopt;
    }
    std::map<std::string, TableInfo> tables;
};

// The social module on an in-memory database, with scripted clients that sign in and send
// request envelopes through the router exactly as the transport hands them over.
class SocialFixture : public ::testing::Test {
  protected:
    // A light handle that may be copied but must not outlive the fixture it points to. It shares
    // ownership of the peer, so messages already received can still be read after Disconnect.
    struct Client {
        SocialFixture* fixture;
        ConnectionId id;
        std::string account;
        std::shared_ptr<RecordingPeer> peer;

        void Send(const std::string& code, nlohmann::json data = nlohmann::json::object()) const {
            fixture->router.Dispatch(id,
                                     {{"en", code}, {"did", "device"}, {"data", std::move(data)}});
        }
        // Every message received with this code, oldest first.
        std::vector<nlohmann::json> All(const std::string& code) const {
            std::vector<nlohmann::json> found;
            // Every recorded message must have an "en" key, since reading a missing key through a
            // const reference is not allowed by the JSON library.
            for (const auto& message : peer->received) {
                if (message["en"] == code) found.push_back(message);
            }
            return found;
        }
        // The newest message with this code; fails the test when there is none.
        nlohmann::json Last(const std::string& code) const {
            const auto found = All(code);
            if (found.empty()) {
                // A non-fatal failure: the test is marked failed but runs on with an empty object,
                // from which LastData yields null.
                ADD_FAILURE() << account << " received no " << code;
                return nlohmann::json::object();
            }
            return found.back();
        }
        nlohmann::json LastData(const std::string& code) const { return Last(code)["data"]; }
        std::string LastError() const {
            // Walks from the newest message back, so an older error does not hide a later one.
            // Messages without a status are passed over, and no error at all gives an empty
            // string.
            for (auto it = peer->received.rbegin(); it != peer->received.rend(); ++it) {
                if ((*it)["status"] == "error") return (*it)["message"];
            }
            return {};
        }
        void Clear() const { peer->received.clear(); }
    };

    Client Connect(const std::string& account, const std::string& name, std::int64_t chips = 0) {
        players.players[account] = PlayerCard{.id = account, .name = name};
        // With the default of 0 the ledger gets no entry for this account.
        if (chips > 0) ledger.Credit(account, chips, "signup");
        auto peer = std::make_shared<RecordingPeer>();
        // Each call opens a new connection, so connecting the same account twice gives it two
        // peers; it also replaces the player card and credits the chips again.
        const ConnectionId id = nextConnection_++;
        registry.Add(id, peer);
        registry.Bind(id, account);
        return Client{this, id, account, peer};
    }
    void Disconnect(const Client& client) { registry.Remove(client.id); }
    // People take the first seats in order; `computers` more seats hold computer players.
    void Seat(const std::string& tableId, std::vector<std::string> accounts, int capacity = 4,
              int computers = 0) {
        // Two accounts with one computer give occupied 3 but only two seated entries, numbered 0
        // and 1. A table already stored under this id is replaced.
        TableInfo table{.id = tableId,
                        .bootValue = 100,
                        .text = "Classic",
                        .capacity = capacity,
                        .occupied = static_cast<int>(accounts.size()) + computers,
                        .seated = {}};
        for (auto& account : accounts)
            table.seated.push_back({account, static_cast<int>(table.seated.size())});
        tables.tables[tableId] = std::move(table);
    }

    // The order of these members matters: each is built from ones declared above it, and
    // destruction runs in reverse, so the social module goes before everything it refers to.
    VirtualClock clock;
    Database db{":memory:"};
    ConnectionRegistry registry;
    Router router{registry};
    Ledger ledger{db, clock};
    MemoryPlayers players;
    MemoryTables tables;
    SocialModule social{SocialContext{db, clock, router, registry, ledger, players, tables}};

  private:
    ConnectionId nextConnection_ = 1;
};

}  // namespace corvanta::server::testing
