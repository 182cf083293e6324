/*
 * Runs private chat between friends on top of ChatStore. Send stores a message and delivers it to
 * both sides, Conversation reads the stored messages page by page, and Partners lists friends with
 * the last message of each conversation. The read state links them: opening a conversation marks
 * the partner's messages as read, and Partners reports that state in "rd".
 */
#include "server/social/private_chat.hpp"

#include <algorithm>
#include <charconv>

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/social/player_rows.hpp"

namespace corvanta::server {

namespace {

nlohmann::json MessageRow(const ChatMessage& message) {
    return {{"_id", std::to_string(message.id)},
            {"s", message.sender},
            {"r", message.receiver},
            {"m", message.text}};
}

// Counts the space and the control characters 9 to 13, tab to carriage return, as blank. Empty
// text is blank too, because all_of is true for an empty range.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

}  // namespace

PrivateChat::PrivateChat(SocialContext& ctx, FriendStore& friends, ChatStore& store)
    : ctx_(ctx), friends_(friends), store_(store) {}

void PrivateChat::Register() {
    using A = Router::Access;
    ctx_.router.Register("CBL", A::SignedIn, [this](const Request& q) { Partners(q); });
    ctx_.router.Register("SBCL", A::SignedIn, [this](const Request& q) { Conversation(q); });
    ctx_.router.Register("SMTB", A::SignedIn, [this](const Request& q) { Send(q); });
}

void PrivateChat::Partners(const Request& request) {
    // Keeps the last message id beside the finished row, so sorting does not have to read it back
    // out of the JSON.
    struct Partner {
        nlohmann::json row;
        std::int64_t lastId;
    };
    std::vector<Partner> partners;
    for (const auto& id : friends_.Friends(request.account)) {
        if (friends_.Blocks(request.account, id)) continue;
        const auto player = ctx_.players.Find(id);
        if (!player) continue;
        auto row = PlayerRow(ctx_, *player);
        // Stays 0 for a friend without messages, which puts that friend after everyone with a
        // conversation.
        std::int64_t lastId = 0;
        if (const auto last = store_.Last(request.account, id)) {
            auto single = MessageRow(*last);
            // Only a message to this player can be unread for this player.
            single["rd"] = (last->receiver == request.account && !last->read) ? 0 : 1;
            row["singleMessage"] = std::move(single);
            lastId = last->id;
        }
        partners.push_back({std::move(row), lastId});
    }
    // Latest conversation first; friends never written to keep their friendship order.
    std::stable_sort(partners.begin(), partners.end(),
                     [](const Partner& a, const Partner& b) { return a.lastId > b.lastId; });
    auto rows = nlohmann::json::array();
    for (auto& partner : partners) rows.push_back(std::move(partner.row));
    ctx_.registry.SendToConnection(request.connection, Message("CBL", std::move(rows)));
}

void PrivateChat::Conversation(const Request& request) {
    const std::string partner = RequireText(request.data, "bid", "Please choose a friend.");
    std::optional<std::int64_t> before;
    // A missing or empty "nextID" leaves before unset, which asks for a page without a starting
    // point.
    if (const auto next = Text(request.data, "nextID"); next && !next->empty()) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(next->data(), next->data() + next->size(), value);
        // The whole text must be a number; a partly numeric one is refused instead of being cut
        // short.
        if (error != std::errc() || end != next->data() + next->size())
            throw RequestRefused{"Malformed request data."};
        before = value;
    }
    auto rows = nlohmann::json::array();
    // Friendship is not asked for here, so a conversation can still be opened after the two stop
    // being friends; only Send demands it.
    for (const auto& message : store_.Page(request.account, partner, before, kPageSize))
        rows.push_back(MessageRow(message));
    // The partner comes first as the sender and the asker second as the receiver; swapped, the
    // asker's own messages would be marked instead. This happens for any page, including an older
    // one.
    store_.MarkRead(partner, request.account);
    ctx_.registry.SendToConnection(request.connection, Message("SBCL", std::move(rows)));
}

void PrivateChat::Send(const Request& request) {
    const std::string partner = RequireText(request.data, "bid", "Please choose a friend.");
    const std::string text = RequireText(request.data, "message", "Please type a message.");
    if (Blank(text)) throw RequestRefused{"Please type a message."};
    // size() counts bytes, so 500 bytes hold only 250 characters of two bytes each.
    if (text.size() > kMaxLength) throw RequestRefused{"Message is too long."};
    // Checked for every message, so ending the friendship or a block by either side takes effect
    // with the next one.
    if (!friends_.AreFriends(request.account, partner) ||
        friends_.EitherBlocks(request.account, partner)) {
        throw RequestRefused{"You can only chat with your friends."};
    }
    // Storing comes first because the message sent out carries the id given by the store. An
    // offline partner can still find it later through Partners and Conversation.
    const auto message = Message("SMTB", MessageRow(store_.Add(request.account, partner, text)));
    ctx_.registry.SendToConnection(request.connection, message);
    ctx_.registry.SendToAccount(partner, message);
}

}  // namespace corvanta::server
