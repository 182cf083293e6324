/*
 * Bundles references to services owned elsewhere; copying the struct copies only the references,
 * so each service must outlive every copy and every handler built on it.
 */
#pragma once

#include "server/core/clock.hpp"
#include "server/core/connection_registry.hpp"
#include "server/core/router.hpp"
#include "server/social/players.hpp"
#include "server/social/tables.hpp"
#include "server/storage/database.hpp"
#include "server/storage/ledger.hpp"

namespace corvanta::server {

// The server services the social handlers work through.
struct SocialContext {
    Database& db;
    const Clock& clock;
    Router& router;
    ConnectionRegistry& registry;
    Ledger& ledger;
    Players& players;
    Tables& tables;
};

}  // namespace corvanta::server
