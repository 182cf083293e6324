/*
 * Handles the client's friend commands: Register ties each command code to a method that checks
 * the request, works on FriendStore and sends what the client needs to know. Lists go back to the
 * asking connection, while requests and their answers are sent to accounts. SendRequest leaves a
 * pending request whose id reaches the receiver as "_id", and Answer uses that id to turn the
 * request into a friendship or drop it. Two crossing requests become a friendship in SendRequest
 * itself, and both paths end in AnnounceAnswer.
 */
#include "server/social/friends.hpp"

#include <charconv>

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/social/player_rows.hpp"

namespace corvanta::server {

namespace {

constexpr std::size_t kSearchLimit = 50;

// A friends-screen row: the player plus "s" (the other party of a request) and "ib" (blocked).
nlohmann::json FriendRow(SocialContext& ctx, const PlayerCard& player, std::string_view other,
                         bool blocked) {
    // PlayerRow supplies the shared player fields; "s" stays empty in lists that have no request
    // behind them.
    auto row = PlayerRow(ctx, player);
    row["s"] = other;
    row["ib"] = blocked ? 1 : 0;
    return row;
}

// Accepts a text only if the whole of it is a number that fits 64 bits: "42" gives 42, while "",
// "42x" and "+42" give nothing.
std::optional<std::int64_t> ParseId(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that does not fit, so without the end check
    // "42x" would pass as 42.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Friends::Friends(SocialContext& ctx, FriendStore& store, PushOutbox& push)
    : ctx_(ctx), store_(store), push_(push) {}

// The handlers capture this, so the object has to live as long as the router may call them.
void Friends::Register() {
    using A = Router::Access;
    auto& r = ctx_.router;
    r.Register("BL", A::SignedIn, [this](const Request& q) { List(q); });
    r.Register("BUL", A::SignedIn, [this](const Request& q) { BlockedList(q); });
    r.Register("buddyNotification", A::SignedIn, [this](const Request& q) { PendingRequests(q); });
    r.Register("findFriendsByName", A::SignedIn, [this](const Request& q) { Search(q); });
    // This command and the leaderboard one share SendRequest. They differ in the field that names
    // the target and in the code under which the receiver sees the request.
    r.Register("AB", A::SignedIn,
               [this](const Request& q) { SendRequest(q, Target(q, "BuId"), "ABR"); });
    r.Register("InviteFromLeaderboard", A::SignedIn, [this](const Request& q) {
        SendRequest(q, Target(q, "uid"), "InviteFromLeaderboard");
    });
    r.Register("HBR", A::SignedIn, [this](const Request& q) { Answer(q); });
    r.Register("RB", A::SignedIn, [this](const Request& q) { Remove(q); });
    // Blocking and unblocking share one method; the flag picks the direction.
    r.Register("BU", A::SignedIn, [this](const Request& q) { Block(q, true); });
    r.Register("UBU", A::SignedIn, [this](const Request& q) { Block(q, false); });
    r.Register("pokeBuddy", A::SignedIn, [this](const Request& q) { Poke(q); });
}

// Reads the targeted player's id and refuses the asker's own, so requests, removals, blocks and
// pokes never pair an account with itself.
std::string Friends::Target(const Request& request, std::string_view key) const {
    std::string target = RequireText(request.data, key, "Please choose a player.");
    if (target == request.account)
        throw RequestRefused{"You cannot do this with your own account."};
    return target;
}

void Friends::List(const Request& request) {
    auto rows = nlohmann::json::array();
    for (const auto& id : store_.Friends(request.account)) {
        // Only the asker's own block hides a friend here. A friend who has blocked the asker stays
        // in the list, because Blocks tests one direction.
        if (store_.Blocks(request.account, id)) continue;
        // An id without a player record is left out instead of failing the whole list.
        if (const auto player = ctx_.players.Find(id))
            rows.push_back(FriendRow(ctx_, *player, "", false));
    }
    ctx_.registry.SendToConnection(request.connection, Message("BL", std::move(rows)));
}

void Friends::BlockedList(const Request& request) {
    auto rows = nlohmann::json::array();
    for (const auto& id : store_.Blocked(request.account)) {
        if (const auto player = ctx_.players.Find(id))
            rows.push_back(FriendRow(ctx_, *player, "", true));
    }
    ctx_.registry.SendToConnection(request.connection, Message("BUL", std::move(rows)));
}

void Friends::PendingRequests(const Request& request) {
    auto rows = nlohmann::json::array();
    for (const auto& pending : store_.RequestsTo(request.account)) {
        const auto sender = ctx_.players.Find(pending.sender);
        if (!sender) continue;
        auto row = FriendRow(ctx_, *sender, pending.sender, false);
        // PlayerRow has put the player's id in "_id". It is replaced by the request id, which
        // Answer looks up; the sender's id remains available in "s".
        row["_id"] = std::to_string(pending.id);
        rows.push_back(std::move(row));
    }
    ctx_.registry.SendToConnection(request.connection,
                                   Message("buddyNotification", std::move(rows)));
}

void Friends::Search(const Request& request) {
    const std::string name = RequireText(request.data, "name", "Please enter a name to search.");
    // Every name contains the empty text, so an empty search would match all accounts.
    if (name.empty()) throw RequestRefused{"Please enter a name to search."};
    auto rows = nlohmann::json::array();
    for (const auto& player : ctx_.players.SearchByName(name, kSearchLimit)) {
        // The asker and players with a block in either direction are removed after the limit was
        // applied, so a search can show fewer than 50 rows even when more names match.
        if (player.id == request.account || store_.EitherBlocks(request.account, player.id))
            continue;
        rows.push_back(FriendRow(ctx_, player, "", false));
    }
    ctx_.registry.SendToConnection(request.connection,
                                   Message("findFriendsByName", std::move(rows)));
}

// The checks run before anything is stored: the target must exist, must not be a friend yet and
// must have no block in either direction with the asker.
void Friends::SendRequest(const Request& request, const std::string& target,
                          const std::string& pushCode) {
    const PlayerCard receiver = RequirePlayer(ctx_, target);
    if (store_.AreFriends(request.account, target))
        throw RequestRefused{"You are already friends."};
    if (store_.EitherBlocks(request.account, target)) {
        throw RequestRefused{"This player cannot receive your friend request."};
    }
    // Both asked each other: that is an agreement.
    if (const auto reverse = store_.RequestBetween(target, request.account)) {
        // The target counts as the sender because its request came first. If B has asked A and A
        // now asks B, both get an accepted answer with B in "s". Befriend also drops the pending
        // request, so no DropRequest is needed.
        store_.Befriend(target, request.account);
        AnnounceAnswer(target, request.account, true);
        return;
    }
    // Asking again returns the existing id, so the receiver is sent the same "_id" once more.
    const std::int64_t id = store_.AddRequest(request.account, target);
    const PlayerCard sender = RequirePlayer(ctx_, request.account);
    // The banner shape of table invitations too; a friend request names no table.
    ctx_.registry.SendToAccount(target, Message(pushCode, {{"un", sender.name},
                                                           {"senderUser", sender.name},
                                                           {"pp", sender.picture},
                                                           {"s", sender.id},
                                                           {"_id", std::to_string(id)},
                                                           {"tableId", ""},
                                                           {"bootAmount", 0},
                                                           {"txt", ""}}));
    // An online receiver has just been sent the banner, so only an offline one gets the push.
    if (!ctx_.registry.IsOnline(target))
        push_.Notify(target, "FRIEND_REQUEST", sender.name + " send you friend request.");
}

// Looks for the request by "_id" first and falls back to the sender's id in "s". An "_id" that is
// not a number or matches no request therefore does not end the search.
void Friends::Answer(const Request& request) {
    const std::int64_t accepted =
        RequireWholeNumber(request.data, "accepted", "Please accept or decline.");
    std::optional<FriendRequest> pending;
    if (const auto id = Text(request.data, "_id")) {
        if (const auto number = ParseId(*id)) pending = store_.Request(*number);
    }
    if (!pending) {
        if (const auto sender = Text(request.data, "s"))
            pending = store_.RequestBetween(*sender, request.account);
    }
    // Only the receiver answers a request.
    if (!pending || pending->receiver != request.account)
        throw RequestRefused{"This friend request is no longer open."};
    // Every value other than 1 declines. Both parties' ids come from the stored request, not from
    // the message.
    if (accepted == 1) {
        store_.Befriend(pending->sender, pending->receiver);
    } else {
        store_.DropRequest(pending->id);
    }
    // pending is a copy, so its ids remain usable after the store has dropped the request.
    AnnounceAnswer(pending->sender, pending->receiver, accepted == 1);
}

// Both sides get the same message. Its "_id" is the receiver's account id, not the request id that
// "_id" holds in the other request messages.
void Friends::AnnounceAnswer(const std::string& sender, const std::string& receiver,
                             bool accepted) {
    const auto message =
        Message("HBR", {{"accepted", accepted ? 1 : 0}, {"s", sender}, {"_id", receiver}});
    ctx_.registry.SendToAccount(sender, message);
    ctx_.registry.SendToAccount(receiver, message);
}

// Sends no reply to either side.
void Friends::Remove(const Request& request) {
    store_.Unfriend(request.account, Target(request, "BuId"));
}

void Friends::Block(const Request& request, bool block) {
    const std::string target = Target(request, "BuId");
    // Unblocking does not ask for an existing player, so a block can be lifted even when the
    // account can no longer be found.
    if (!block) {
        store_.Unblock(request.account, target);
        return;
    }
    RequirePlayer(ctx_, target);
    store_.Block(request.account, target);
    // PendingRequests does not filter by blocks, so a request left from the blocked player would
    // still be shown to the blocker.
    if (const auto pending = store_.RequestBetween(target, request.account))
        store_.DropRequest(pending->id);
}

// Unlike SendRequest, this hands over the push whether or not the friend is online, and sends
// nothing through the registry.
void Friends::Poke(const Request& request) {
    const std::string target = Target(request, "BuId");
    if (!store_.AreFriends(request.account, target) ||
        store_.EitherBlocks(request.account, target)) {
        throw RequestRefused{"You can only poke your friends."};
    }
    const PlayerCard sender = RequirePlayer(ctx_, request.account);
    // The client treats a poke like any invitation to play.
    push_.Notify(target, "PLAY_INVITATION", sender.name + " wants to play Rummy with you!");
}

}  // namespace corvanta::server
