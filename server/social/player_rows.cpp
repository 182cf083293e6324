/*
 * Supplies the player fields shared by several lists and turns a failed account lookup into a
 * refusal.
 */
#include "server/social/player_rows.hpp"

namespace corvanta::server {

// Chips and online state are looked up by player.id at each call, so the card must carry its id.
nlohmann::json PlayerRow(SocialContext& ctx, const PlayerCard& player) {
    return {{"_id", player.id},
            {"un", player.name},
            {"pp", player.picture},
            {"chips", ctx.ledger.Balance(player.id)},
            {"io", ctx.registry.IsOnline(player.id) ? 1 : 0},
            {"lvc", player.level}};
}

PlayerCard RequirePlayer(const SocialContext& ctx, std::string_view id) {
    auto player = ctx.players.Find(id);
    if (!player) throw RequestRefused{"Player not found."};
    return *player;
}

}  // namespace corvanta::server
