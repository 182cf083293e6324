/*
 * Handles what a seated player sends to the rest of the table. Both requests are checked
 * completely, then the sender's table and seat are looked up, and the result goes to each person
 * seated there, the sender included. Phrases and emoji are relayed as numbers, which clients
 * resolve with the phrase list. Gifts also charge the sender through the ledger before anyone is
 * told.
 */
#include "server/social/table_chat.hpp"

#include <algorithm>

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/economy/chip_notice.hpp"

namespace corvanta::server {

TableChat::TableChat(SocialContext& ctx, const ShopCatalogue& catalogue)
    : ctx_(ctx), catalogue_(catalogue) {}

void TableChat::Register() {
    using A = Router::Access;
    // The handlers capture this object, so it must stay alive and in place for as long as the
    // router may call them.
    ctx_.router.Register("COR", A::SignedIn, [this](const Request& q) { Relay(q); });
    ctx_.router.Register("buyGift", A::SignedIn, [this](const Request& q) { Gift(q); });
}

nlohmann::json TableChat::PhraseListMessage() const {
    return Message("RML", {{"MessageList", catalogue_.phrases}});
}

// Refuses by throwing, so callers can use the result unchecked. The seat is written only on
// success.
TableInfo TableChat::RequireTable(const Request& request, int& ownSeat) const {
    auto table = ctx_.tables.TableOf(request.account);
    if (!table) throw RequestRefused{"You are not at a table."};
    const auto own =
        std::find_if(table->seated.begin(), table->seated.end(),
                     [&](const SeatedPlayer& p) { return p.account == request.account; });
    if (own == table->seated.end()) throw RequestRefused{"You are not at a table."};
    ownSeat = own->seat;
    return *table;
}

void TableChat::SendToTable(const TableInfo& table, const nlohmann::json& message) const {
    for (const auto& player : table.seated) ctx_.registry.SendToAccount(player.account, message);
}

void TableChat::Relay(const Request& request) {
    const std::string type = RequireText(request.data, "type", "Please choose a message.");
    const std::int64_t index =
        RequireWholeNumber(request.data, "index", "Please choose a message.");
    // An unknown type gets a count of 0, which makes every index fail the range check below. With
    // the default catalogue, "chat" accepts 0 to 5 and "emoji" 0 to 11.
    const std::int64_t count = type == "chat" ? static_cast<std::int64_t>(catalogue_.phrases.size())
                               : type == "emoji" ? catalogue_.emojiCount
                                                 : 0;
    if (index < 0 || index >= count) throw RequestRefused{"Please choose a message."};
    int seat = 0;
    const TableInfo table = RequireTable(request, seat);
    SendToTable(table, Message("COR", {{"type", type}, {"index", index}, {"si", seat}}));
}

void TableChat::Gift(const Request& request) {
    const std::string type = RequireText(request.data, "type", "Please choose a gift.");
    const std::int64_t gift =
        RequireWholeNumber(request.data, "gift_index", "Please choose a gift.");
    const auto price = catalogue_.GiftPrice(gift);
    if (!price || (type != "one" && type != "all")) throw RequestRefused{"Please choose a gift."};
    // The client states the price it showed the player, and a mismatch is refused. With default
    // prices gift 2 costs 200, so a request saying 100 stops here with nothing charged.
    if (WholeNumber(request.data, "chips") != *price)
        throw RequestRefused{"The gift's price has changed. Please try again."};
    int seat = 0;
    const TableInfo table = RequireTable(request, seat);
    // "all" reaches every taken seat, the sender's own and computer players' included.
    std::int64_t receivers =
        std::max<std::int64_t>(table.occupied, static_cast<std::int64_t>(table.seated.size()));
    // For "all" the recipient field carries the sender's own seat, and the request's "to" is not
    // read.
    const std::int64_t to =
        type == "one" ? RequireWholeNumber(request.data, "to", "Please choose a player.") : seat;
    if (type == "one") {
        const bool person = std::any_of(table.seated.begin(), table.seated.end(),
                                        [&](const SeatedPlayer& p) { return p.seat == to; });
        // Seats not held by a person are computer players' while more seats are taken than people
        // sit.
        const bool computer = !person && to >= 0 && to < table.capacity &&
                              table.occupied > static_cast<int>(table.seated.size());
        // If three seats are taken and three people sit, no computer player is present, so a
        // number matching none of their seats is refused.
        if (!person && !computer) throw RequestRefused{"This player has left the table."};
        receivers = 1;
    }
    // The charge uses the catalogue price, not the client's figure, and comes after every other
    // check so a refusal costs nothing. Gift 1 at 100 chips sent to "all" with five seats taken
    // costs 500; sent to "one" it costs 100.
    if (!ctx_.ledger.Charge(request.account, *price * receivers, "gift", table.id)) {
        throw RequestRefused{"You don't have enough chips to send this gift."};
    }
    // Only the sender's balance changed, so only the sender gets this notice; the gift itself is
    // then announced to the table.
    SendBalance(ctx_.registry, ctx_.ledger, request.account);
    SendToTable(table,
                Message("buyGift", {{"from", seat}, {"gift", gift}, {"to", to}, {"type", type}}));
}

}  // namespace corvanta::server
