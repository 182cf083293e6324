/*
 * Lets a seated player invite friends to the table and lets those friends join by accepting.
 * Invite records each invitation in open_ as a pair of invitee and table id, and Accept seats only
 * an account that has such a pair. A pair goes away after a successful join, when its table turns
 * out to be gone, or when the invitee goes offline. The set is held in memory, so a restart ends
 * all invitations.
 */
#include "server/social/invitations.hpp"

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/social/player_rows.hpp"

namespace corvanta::server {

Invitations::Invitations(SocialContext& ctx, FriendStore& friends) : ctx_(ctx), friends_(friends) {}

void Invitations::Register() {
    using A = Router::Access;
    ctx_.router.Register("ITF", A::SignedIn, [this](const Request& q) { Invitable(q); });
    ctx_.router.Register("IPR", A::SignedIn, [this](const Request& q) { Invite(q); });
    ctx_.router.Register("AIPR", A::SignedIn, [this](const Request& q) { Accept(q); });
    // An invitation lasts while the invitee stays connected.
    ctx_.registry.OnAccountOffline([this](const std::string& account) {
        // Matching on the invitee alone drops that account's invitations to every table at once.
        // The pairs do not record who invited, so invitations the account sent to others stay
        // open.
        std::erase_if(open_, [&](const auto& entry) { return entry.first == account; });
    });
}

TableInfo Invitations::RequireOwnTable(const Request& request) const {
    auto table = ctx_.tables.TableOf(request.account);
    if (!table) throw RequestRefused{"Join a table first to invite your friends."};
    return *table;
}

void Invitations::Invitable(const Request& request) {
    // Called just for its refusal: without a table there is nothing to invite anyone to.
    RequireOwnTable(request);
    auto rows = nlohmann::json::array();
    for (const auto& id : friends_.Friends(request.account)) {
        // Offers only friends who could accept now: online, no block in either direction, and not
        // seated, because Accept refuses a player who already has a table.
        if (!ctx_.registry.IsOnline(id) || friends_.EitherBlocks(request.account, id) ||
            ctx_.tables.TableOf(id))
            continue;
        if (const auto player = ctx_.players.Find(id)) rows.push_back(PlayerRow(ctx_, *player));
    }
    ctx_.registry.SendToConnection(request.connection, Message("ITF", std::move(rows)));
}

void Invitations::Invite(const Request& request) {
    const TableInfo table = RequireOwnTable(request);
    // Only the table the sender sits at, whatever the request names.
    if (const auto named = Text(request.data, "tableId"); named && *named != table.id) {
        throw RequestRefused{"You can only invite friends to your own table."};
    }
    const auto invitees = request.data.find("inviteUser");
    if (invitees == request.data.end() || !invitees->is_array() || invitees->empty()) {
        throw RequestRefused{"Please choose a friend to invite."};
    }
    const PlayerCard sender = RequirePlayer(ctx_, request.account);
    for (const auto& entry : *invitees) {
        if (!entry.is_string()) continue;
        const std::string invitee = entry.get<std::string>();
        // The list from Invitable may be out of date or ignored by the client, so friendship,
        // blocks and presence are checked again for each invitee.
        if (!friends_.AreFriends(request.account, invitee) ||
            friends_.EitherBlocks(request.account, invitee)) {
            throw RequestRefused{"You can only invite your friends."};
        }
        if (!ctx_.registry.IsOnline(invitee)) throw RequestRefused{"Your friend is not online."};
        // The pair is recorded before the message goes out, so a quick reply already finds it.
        // Inviting the same friend to the same table again leaves the set unchanged but sends the
        // message once more.
        open_.emplace(invitee, table.id);
        ctx_.registry.SendToAccount(invitee, Message("IPR", {{"tableId", table.id},
                                                             {"pp", sender.picture},
                                                             {"senderUser", sender.name},
                                                             {"bootAmount", table.bootValue},
                                                             {"txt", table.text},
                                                             {"un", sender.name},
                                                             {"s", sender.id},
                                                             {"_id", invitee}}));
    }
}

void Invitations::Accept(const Request& request) {
    const std::string tableId = RequireText(request.data, "tbid", "This invitation is not valid.");
    // The key uses the asker's own account, so a table id learned from somebody else's invitation
    // does not help.
    const auto invitation = open_.find({request.account, tableId});
    if (invitation == open_.end()) throw RequestRefused{"This invitation is not valid."};
    const auto table = ctx_.tables.Find(tableId);
    if (!table) {
        // The table is gone, so the invitation goes too. The refusals below keep it: the invitee
        // can leave the current table or wait for a free seat and accept again.
        open_.erase(invitation);
        throw RequestRefused{"This table is no longer available."};
    }
    if (ctx_.tables.TableOf(request.account))
        throw RequestRefused{"Please leave your current table first."};
    if (table->Full()) throw RequestRefused{"No seat available at this table."};
    // Join returns a reason when it fails and nothing when the player is seated, so the invitation
    // is used up only by success.
    if (const auto reason = ctx_.tables.Join(request.account, tableId))
        throw RequestRefused{*reason};
    open_.erase(invitation);
}

}  // namespace corvanta::server
