/*
 * Reads the account's current balance from the ledger and pushes it to its connection, with
 * "inTable" fixed at 0.
 */
#include "server/economy/chip_notice.hpp"

#include "server/core/message.hpp"

namespace corvanta::server {

void SendBalance(const ConnectionRegistry& registry, Ledger& ledger, const std::string& account) {
    registry.SendToAccount(
        account, Message("updateUserChips", {{"chips", ledger.Balance(account)}, {"inTable", 0}}));
}

}  // namespace corvanta::server
