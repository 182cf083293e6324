#pragma once

#include <string>

#include "server/core/connection_registry.hpp"
#include "server/storage/ledger.hpp"

namespace corvanta::server {

// Tells the account's client its new balance ("updateUserChips" with the whole balance); sent
// after every change made outside a table round.
void SendBalance(const ConnectionRegistry& registry, Ledger& ledger, const std::string& account);

}  // namespace corvanta::server
