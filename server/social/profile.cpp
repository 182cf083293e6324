/*
 * Shows player profiles and lets players change their name, choose a picture and buy avatars.
 * Names and pictures are changed through Players, while bought avatars are kept in the
 * owned_avatars table. BuyAvatar and ChangePicture meet there: a priced avatar can be chosen only
 * if a purchase has recorded it. Prices come from the shop catalogue for both methods as well as
 * for StoreMessage.
 */
#include "server/social/profile.hpp"

#include <algorithm>
#include <charconv>

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/economy/chip_notice.hpp"
#include "server/social/picture_reference.hpp"
#include "server/social/player_rows.hpp"

namespace corvanta::server {

namespace {

constexpr std::size_t kMinName = 3;
constexpr std::size_t kMaxName = 20;

// Code points of well-formed UTF-8 (the JSON reader has checked it), or nothing when one is a
// control character (C0, DEL or C1).
std::optional<std::size_t> PrintableLength(std::string_view text) {
    std::size_t count = 0;
    // The loop adds one to count per character, while i moves on by that character's bytes.
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x20 || lead == 0x7f) return std::nullopt;
        // U+0080 to U+009F are encoded as 0xc2 followed by 0x80 to 0x9f. From 0xa0 on the
        // characters are printable, so only the second byte tells them apart.
        if (lead == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0)
            return std::nullopt;
        // The lead byte gives the length of the character. "Zoé" has 4 bytes: Z and o take one
        // each and é, with lead 0xc3, takes two, so the count is 3. The text must be well-formed
        // for the steps to land on lead bytes.
        i += lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    }
    return count;
}

// Reads a picture text of one or two digits as an avatar number: "7" gives 7, while "100", "1a"
// and an upload path give nothing. "-1" fails the first-digit test, so ChangePicture can treat it
// separately.
std::optional<std::int64_t> AvatarNumber(std::string_view reference) {
    if (reference.empty() || reference.size() > 2 || reference.front() < '0' ||
        reference.front() > '9') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] =
        std::from_chars(reference.data(), reference.data() + reference.size(), value);
    if (error != std::errc() || end != reference.data() + reference.size()) return std::nullopt;
    return value;
}

}  // namespace

// The primary key allows one row per account and avatar, which BuyAvatar's insert relies on.
Profile::Profile(SocialContext& ctx, FriendStore& friends, const ShopCatalogue& catalogue)
    : ctx_(ctx), friends_(friends), catalogue_(catalogue) {
    ctx_.db.Migrate("social_avatars",
                    {"CREATE TABLE owned_avatars (account TEXT NOT NULL, avatar INTEGER NOT NULL,"
                     " PRIMARY KEY (account, avatar))"});
}

void Profile::Register() {
    using A = Router::Access;
    ctx_.router.Register("MP", A::SignedIn, [this](const Request& q) { Show(q); });
    ctx_.router.Register("UMP", A::SignedIn, [this](const Request& q) { Rename(q); });
    ctx_.router.Register("UA", A::SignedIn, [this](const Request& q) { ChangePicture(q); });
    ctx_.router.Register("buyAvatar", A::SignedIn, [this](const Request& q) { BuyAvatar(q); });
}

// Returns the text to show the player, or an empty string if the name is acceptable. Length is
// counted in characters, not bytes, so accented letters do not shorten the limit.
std::string Profile::NameProblem(std::string_view name) {
    const auto length = PrintableLength(name);
    if (!length) return "Name must not contain control characters.";
    if (*length < kMinName || *length > kMaxName) return "Name must be 3 to 20 characters long.";
    // Three spaces satisfy the length rule, so a name of nothing but spaces needs its own test.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; }))
        return "Please enter a name.";
    return {};
}

std::vector<std::int64_t> Profile::OwnedAvatars(std::string_view account) {
    auto stmt =
        ctx_.db.Prepare("SELECT avatar FROM owned_avatars WHERE account = ?1 ORDER BY avatar");
    stmt.Bind(1, account);
    std::vector<std::int64_t> owned;
    while (stmt.Step()) owned.push_back(stmt.Int(0));
    return owned;
}

bool Profile::Owns(std::string_view account, std::int64_t avatar) {
    auto stmt = ctx_.db.Prepare("SELECT 1 FROM owned_avatars WHERE account = ?1 AND avatar = ?2");
    stmt.Bind(1, account).Bind(2, avatar);
    return stmt.Step();
}

// Entries carry just a price and no number, so the client can tell them apart only by their place
// in the list. The catalogue's order must therefore be kept.
nlohmann::json Profile::StoreMessage() const {
    auto avatars = nlohmann::json::array();
    for (const auto price : catalogue_.avatarPrices) avatars.push_back({{"price", price}});
    auto gifts = nlohmann::json::array();
    for (const auto price : catalogue_.giftPrices) gifts.push_back({{"price", price}});
    return Message("avatarStore", {{"avatars", std::move(avatars)}, {"gifts", std::move(gifts)}});
}

void Profile::Forget(std::string_view account) {
    ctx_.db.Prepare("DELETE FROM owned_avatars WHERE account = ?1").Bind(1, account).Run();
}

// Without "uid" the asker's own profile is shown. The friend count includes blocked friends, which
// the friend list leaves out, so it can be higher than the number of rows there.
void Profile::Show(const Request& request) {
    const std::string id = Text(request.data, "uid").value_or(request.account);
    const PlayerCard player = RequirePlayer(ctx_, id);
    ctx_.registry.SendToConnection(
        request.connection,
        Message("MP", {{"_id", player.id},
                       {"un", player.name},
                       {"chips", ctx_.ledger.Balance(player.id)},
                       {"thp", player.handsPlayed},
                       {"hpw", player.handsWon},
                       {"pp", player.picture},
                       {"buddy", friends_.AreFriends(request.account, player.id)},
                       {"friendsCount", friends_.Friends(player.id).size()},
                       {"rummyOut", player.rummyOut},
                       {"goingOut", player.goingOut},
                       {"tlp", player.levelTarget},
                       {"ulp", player.levelPoints},
                       {"lvc", player.level}}));
}

void Profile::Rename(const Request& request) {
    const std::string name = RequireText(request.data, "un", "Please enter a name.");
    if (const std::string problem = NameProblem(name); !problem.empty())
        throw RequestRefused{problem};
    ctx_.players.Rename(request.account, name);
    ctx_.registry.SendToConnection(request.connection, Message("UMP", {{"un", name}}));
}

void Profile::ChangePicture(const Request& request) {
    const std::string picture =
        RequireText(request.data, "AvatarImage", "Please choose a picture.");
    // Three kinds of picture pass: an avatar number from the catalogue, "-1", and a reference in
    // the server's upload form. Everything else is refused before the account is touched.
    if (const auto avatar = AvatarNumber(picture)) {
        const auto price = catalogue_.AvatarPrice(*avatar);
        if (!price) throw RequestRefused{"This picture cannot be used."};
        // Free avatars need no purchase, so ownership matters only for a price above zero.
        if (*price > 0 && !Owns(request.account, *avatar))
            throw RequestRefused{"Please buy this avatar first."};
    } else if (picture != "-1" && !IsUploadReference(picture)) {
        throw RequestRefused{"This picture cannot be used."};
    }
    ctx_.players.SetPicture(request.account, picture);
    ctx_.registry.SendToConnection(request.connection, Message("UA", {{"pp", picture}}));
}

// Buys the avatar if needed and puts it on at once. An avatar already owned skips the price check
// and the charge, so buying it again merely selects it.
void Profile::BuyAvatar(const Request& request) {
    const std::int64_t avatar =
        RequireWholeNumber(request.data, "index", "Please choose an avatar.");
    const auto price = catalogue_.AvatarPrice(avatar);
    if (!price) throw RequestRefused{"This avatar is not in the store."};
    if (!Owns(request.account, avatar)) {
        // The client names the price it was shown; charge only what the store asks.
        if (*price > 0 && WholeNumber(request.data, "chips") != *price) {
            throw RequestRefused{"The avatar's price has changed. Please try again."};
        }
        // The charge comes before the insert, so a player with too few chips gets no ownership
        // row. Free avatars skip the ledger.
        if (*price > 0 &&
            !ctx_.ledger.Charge(request.account, *price, "avatar", std::to_string(avatar))) {
            throw RequestRefused{"You don't have enough chips to buy this avatar."};
        }
        // OR IGNORE lets an existing row stand instead of failing on the primary key.
        ctx_.db.Prepare("INSERT OR IGNORE INTO owned_avatars (account, avatar) VALUES (?1, ?2)")
            .Bind(1, request.account)
            .Bind(2, avatar)
            .Run();
        // The balance changed only if something was charged, so a free avatar sends no chip
        // update.
        if (*price > 0) SendBalance(ctx_.registry, ctx_.ledger, request.account);
    }
    // The number is stored as text, the form in which ChangePicture also stores a chosen avatar.
    ctx_.players.SetPicture(request.account, std::to_string(avatar));
    ctx_.registry.SendToConnection(
        request.connection,
        Message("buyAvatar", {{"index", avatar}, {"avatars", OwnedAvatars(request.account)}}));
}

}  // namespace corvanta::server
