#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "server/social/social_context.hpp"

namespace corvanta::server {

// A player as the lists show one: "_id", "un", "pp", "chips", "io", "lvc".
nlohmann::json PlayerRow(SocialContext& ctx, const PlayerCard& player);

// The account or a RequestRefused naming the missing player.
PlayerCard RequirePlayer(const SocialContext& ctx, std::string_view id);

}  // namespace corvanta::server
