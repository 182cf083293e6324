#pragma once

#include "server/social/social_context.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace corvanta::server {

// A player as the lists show one: "_id", "un", "pp", "chips", "io", "lvc".
nlohmann::json PlayerRow(SocialContext& ctx, const PlayerCard& player);

// The account or a RequestRefused naming the missing player.
PlayerCard RequirePlayer(const SocialContext& ctx, std::string_view id);

}  // namespace corvanta::server
