#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvanta::server {

using ConnectionId = std::uint64_t;

// One open client link as the game logic sees it: it takes whole server messages (envelopes).
class Peer {
  public:
    virtual ~Peer() = default;
    virtual void Send(const nlohmann::json& message) = 0;
};

// Which connection each signed-in account uses, so any module can push a message to an account.
// Lives on the logic thread; not locked.
class ConnectionRegistry {
  public:
    using AccountHandler = std::function<void(const std::string& account)>;

    void Add(ConnectionId id, std::shared_ptr<Peer> peer);
    // Forgets the connection; when an account was signed in on it, the offline handlers run.
    void Remove(ConnectionId id);

    // Signs `account` in on `id`. Returns the connection that held the account before (0 when
    // none); that connection is left signed out.
    ConnectionId Bind(ConnectionId id, const std::string& account);
    void Unbind(ConnectionId id);

    std::string AccountOf(ConnectionId id) const;                 // empty when not signed in
    ConnectionId ConnectionOf(const std::string& account) const;  // 0 when offline
    bool IsOnline(const std::string& account) const { return ConnectionOf(account) != 0; }
    std::vector<std::string> OnlineAccounts() const;

    void SendToConnection(ConnectionId id, const nlohmann::json& message) const;
    // Dropped silently when the account is offline (robots, players who dropped).
    void SendToAccount(const std::string& account, const nlohmann::json& message) const;

    void OnAccountOffline(AccountHandler handler) { offline_.push_back(std::move(handler)); }

  private:
    struct Entry {
        std::shared_ptr<Peer> peer;
        std::string account;
    };
    std::unordered_map<ConnectionId, Entry> connections_;
    std::unordered_map<std::string, ConnectionId> accounts_;
    std::vector<AccountHandler> offline_;
};

}  // namespace corvanta::server
