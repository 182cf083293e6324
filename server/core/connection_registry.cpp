/*
 * Tracks open connections and the account signed in on each, with one map per direction so that a
 * message can be sent by connection or by account. A connection is added first and bound to an
 * account at sign-in; a send by account then goes from account to connection id to peer. An
 * entry's account is empty while nobody is signed in on it; when it is set, accounts_ leads back
 * to that same connection. Code that changes one side of a binding must change the other too.
 */
#include "server/core/connection_registry.hpp"

namespace corvanta::server {

void ConnectionRegistry::Add(ConnectionId id, std::shared_ptr<Peer> peer) {
    connections_[id] = Entry{std::move(peer), {}};
}

void ConnectionRegistry::Remove(ConnectionId id) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return;
    // Copied because the erase below destroys the entry that owns the string, and the handlers
    // still need it.
    const std::string account = it->second.account;
    connections_.erase(it);
    if (account.empty()) return;
    // Both maps are updated before the handlers run, so the handlers start from a state where the
    // account is offline.
    accounts_.erase(account);
    for (const auto& handler : offline_) handler(account);
}

ConnectionId ConnectionRegistry::Bind(ConnectionId id, const std::string& account) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return 0;
    // Switching accounts on one connection drops the old account's mapping, but the offline
    // handlers run only from Remove.
    if (!it->second.account.empty() && it->second.account != account)
        accounts_.erase(it->second.account);
    ConnectionId previous = 0;
    // With "u" on connection 1, Bind(2, "u") clears the account on 1 and returns 1. A later
    // Remove(1) then finds no account, so it neither erases the new mapping nor reports "u"
    // offline. Binding the same pair again returns 0.
    if (const auto held = accounts_.find(account); held != accounts_.end() && held->second != id) {
        previous = held->second;
        if (const auto old = connections_.find(previous); old != connections_.end())
            old->second.account.clear();
    }
    it->second.account = account;
    accounts_[account] = id;
    return previous;
}

void ConnectionRegistry::Unbind(ConnectionId id) {
    const auto it = connections_.find(id);
    if (it == connections_.end() || it->second.account.empty()) return;
    accounts_.erase(it->second.account);
    it->second.account.clear();
}

std::string ConnectionRegistry::AccountOf(ConnectionId id) const {
    const auto it = connections_.find(id);
    return it == connections_.end() ? std::string() : it->second.account;
}

ConnectionId ConnectionRegistry::ConnectionOf(const std::string& account) const {
    const auto it = accounts_.find(account);
    return it == accounts_.end() ? 0 : it->second;
}

std::vector<std::string> ConnectionRegistry::OnlineAccounts() const {
    std::vector<std::string> accounts;
    accounts.reserve(accounts_.size());
    for (const auto& entry : accounts_) accounts.push_back(entry.first);
    return accounts;
}

void ConnectionRegistry::SendToConnection(ConnectionId id, const nlohmann::json& message) const {
    const auto it = connections_.find(id);
    if (it != connections_.end()) it->second.peer->Send(message);
}

void ConnectionRegistry::SendToAccount(const std::string& account,
                                       const nlohmann::json& message) const {
    if (const ConnectionId id = ConnectionOf(account); id != 0) SendToConnection(id, message);
}

}  // namespace corvanta::server
