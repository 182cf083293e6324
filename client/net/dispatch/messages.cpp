/*
 * Turns the JSON payloads of table, result and account messages into plain structs, so that
 * screens do not handle JSON for them. Each parser depends only on its arguments and keeps no
 * state, so the parsers can run in any order. Fields go through the shared readers with an
 * explicit fallback; where a missing key means something different from a default value, presence
 * is tested first and the result is an optional. The small helpers at the top settle the recurring
 * shapes, and the larger parsers are built from them.
 */
#include "client/net/dispatch/messages.hpp"

#include "client/model/json/field_readers.hpp"

namespace corvanta::msg {
namespace {

// Gives loops an array in every case. Iterating a JSON object would visit its values and iterating
// a plain number would visit it once, so any other type is replaced by an empty array and the loop
// body never runs.
Json ArrayField(const Json& data, std::string_view key) {
    Json field = JSON_ParseAndGetValue(data, key);
    return field.is_array() ? field : Json::array();
}

// Tests whether "si" was sent, not its value, so seat 0 counts. Entries with seats 0, none and 3
// give 2.
std::int32_t SeatedCount(const std::vector<SeatEntry>& pi) {
    std::int32_t count = 0;
    for (const SeatEntry& entry : pi) count += entry.si ? 1 : 0;
    return count;
}

// Seat 0 is a real seat, so a missing "si" has to stay distinct from it.
std::optional<std::int32_t> SeatIfPresent(const Json& entry) {
    if (!HasKey(entry, "si")) return std::nullopt;
    return INT_ParseAndGetValue(entry, "si", 0);
}

// A key that is present but holds no array gives an empty list, which is not the same as no list
// at all.
std::optional<std::vector<std::int32_t>> RoundPointsIfPresent(const Json& object) {
    if (!HasKey(object, "RoundPoints")) return std::nullopt;
    return IntList(JSON_ParseAndGetValue(object, "RoundPoints"));
}

std::vector<std::string> CardList(const Json& object) {
    return StringList(JSON_ParseAndGetValue(object, "cards"));
}

}  // namespace

std::vector<std::string> StringList(const Json& array) {
    std::vector<std::string> list;
    if (!array.is_array()) return list;
    for (const Json& element : array) list.push_back(QuoteTrimmedText(element));
    return list;
}

// An unreadable element becomes the fallback instead of being skipped, so positions and length
// match the array: 10, "x", 5 with fallback -1 gives 10, -1, 5.
std::vector<std::int32_t> IntList(const Json& array, std::int32_t fallback) {
    std::vector<std::int32_t> list;
    if (!array.is_array()) return list;
    for (const Json& element : array) {
        std::int32_t value = 0;
        if (!ParseInt32(QuoteTrimmedText(element), value)) value = fallback;
        list.push_back(value);
    }
    return list;
}

// An element without a price adds 0, which keeps each price at the index of its element.
std::vector<std::int32_t> PriceList(const Json& data, std::string_view key) {
    std::vector<std::int32_t> prices;
    for (const Json& element : ArrayField(data, key)) {
        prices.push_back(INT_ParseAndGetValue(element, "price", 0));
    }
    return prices;
}

// Accepts two shapes: an entry with the player nested under "ui", and a flat one where the
// player's fields sit beside the seat's.
SeatEntry ParseSeatEntry(const Json& entry) {
    SeatEntry e;
    e.entryId = STRING_ParseAndGetValue(entry, "_id");
    // Kept apart from the player's own "si" below, which falls back to 0 and so cannot tell
    // whether the entry is seated.
    e.si = SeatIfPresent(entry);
    e.hasUi = HasKey(entry, "ui");
    // In the flat shape the entry stands in for "ui", so its "_id" fills both entryId and the
    // player's id.
    const Json ui = e.hasUi ? JSON_ParseAndGetValue(entry, "ui") : entry;
    e.player = {STRING_ParseAndGetValue(ui, "_id"), STRING_ParseAndGetValue(ui, "un"),
                INT_ParseAndGetValue(ui, "si", 0), STRING_ParseAndGetValue(ui, "pp", "-1"),
                DOUBLE_ParseAndGetValue(ui, "chips", 0)};
    e.s = STRING_ParseAndGetValue(entry, "s");
    e.inRound = STRING_ParseAndGetValue(entry, "inRound");
    e.ps = INT_ParseAndGetValue(entry, "ps", 0);
    e.cards = CardList(entry);
    e.timeOutCount = INT_ParseAndGetValue(entry, "TimeOutCount", 0);
    e.firstturn = INT_ParseAndGetValue(entry, "firstturn", 1);
    e.roundPoints = RoundPointsIfPresent(entry);
    // Runs after the entry's own list was read, so the nested list replaces it only when "ui"
    // carries the key. In the flat shape this would only read the same field again.
    if (e.hasUi) {
        if (auto inner = RoundPointsIfPresent(ui)) e.roundPoints = std::move(inner);
    }
    e.rdStatus = STRING_ParseAndGetValue(entry, "rdStatus");
    e.drawCard = STRING_ParseAndGetValue(entry, "drawCard");
    return e;
}

TableSnapshot ParseTableSnapshot(const Json& data) {
    TableSnapshot s;
    s.table = GameTable::FromJson(data);
    for (const Json& entry : ArrayField(data, "pi")) s.pi.push_back(ParseSeatEntry(entry));
    // A meld that is not an array still adds an empty one, so later melds keep their index in the
    // list.
    for (const Json& meld : ArrayField(data, "meld")) s.meld.push_back(StringList(meld));
    s.throwCardPile = StringList(ArrayField(data, "throwCardPile"));
    // Only the length of the closed pile is kept, not its cards. A missing or non-array pile has
    // length 0 and is treated like an empty one.
    const auto pile = static_cast<std::int32_t>(ArrayField(data, "pickCardPile").size());
    s.deckCards = pile < 1 ? cards::kShoeSize : pile;
    s.timer = INT_ParseAndGetValue(data, "Timer", 0);
    s.tos = INT_ParseAndGetValue(data, "tos", 0);
    s.tst = STRING_ParseAndGetValue(data, "tst");
    // Must follow the loop that fills the seats, because the fallback is counted from them: three
    // entries, two of them with "si", and no "ap" give 2.
    s.ap = INT_ParseAndGetValue(data, "ap", SeatedCount(s.pi));
    return s;
}

Deal ParseDeal(const Json& data) {
    Deal d;
    d.round = INT_ParseAndGetValue(data, "round", 1);
    // In this message the key is read as a single card, while the snapshot reads the same key as a
    // list.
    d.firstOpenCard = STRING_ParseAndGetValue(data, "throwCardPile");
    for (const Json& seat : ArrayField(data, "s")) {
        d.seats.push_back({INT_ParseAndGetValue(seat, "si", -1),
                           StringList(JSON_ParseAndGetValue(seat, "cards"))});
    }
    d.shoeCommitment = STRING_ParseAndGetValue(data, "shoeCommitment");
    return d;
}

TurnStart ParseTurnStart(const Json& data) {
    TurnStart t;
    t.nt = INT_ParseAndGetValue(data, "nt", -1);
    t.firstturn = INT_ParseAndGetValue(data, "firstturn", 1);
    // Set only when sent, so a count of 0 stays distinct from no count.
    if (HasKey(data, "cc")) t.cc = INT_ParseAndGetValue(data, "cc", 0);
    return t;
}

// The source pile is not read from the payload; the caller passes it in.
CardTaken ParseCardTaken(const Json& data, bool fromDeck) {
    return {fromDeck, STRING_ParseAndGetValue(data, "card"), INT_ParseAndGetValue(data, "si", -1)};
}

// "newPickPile" serves only as a flag here and its content is not read; the size comes from
// "pickCardPileCount". Discards and turn timeouts share this check.
std::optional<Reshuffle> ParseReshuffle(const Json& data) {
    if (!HasKey(data, "newPickPile")) return std::nullopt;
    return Reshuffle{INT_ParseAndGetValue(data, "pickCardPileCount", 0)};
}

Discarded ParseDiscarded(const Json& data) {
    Discarded d;
    d.si = INT_ParseAndGetValue(data, "si", -1);
    if (HasKey(data, "rummyOut")) d.rummyOut = BOOL_ParseAndGetValue(data, "rummyOut", false);
    d.card = STRING_ParseAndGetValue(data, "card");
    d.reshuffle = ParseReshuffle(data);
    return d;
}

TurnTimeout ParseTurnTimeout(const Json& data) {
    TurnTimeout t;
    t.turnSeatIndex = INT_ParseAndGetValue(data, "turnSeatIndex", -1);
    t.timeOutCount = INT_ParseAndGetValue(data, "TimeOutCount", 0);
    // Card() prefers this field whenever it is set. Filling it without the key check would leave
    // it always set, and Card() would never reach tctth.
    if (HasKey(data, "ctth")) t.ctth = STRING_ParseAndGetValue(data, "ctth");
    t.tctth = STRING_ParseAndGetValue(data, "tctth");
    t.reshuffle = ParseReshuffle(data);
    return t;
}

MeldLaid ParseMeldLaid(const Json& data) {
    return {INT_ParseAndGetValue(data, "si", -1), StringList(JSON_ParseAndGetValue(data, "meld"))};
}

// The values are matched to the struct by position. Both indexes have the same type, so swapping
// them would still compile.
MeldEdit ParseMeldEdit(const Json& data) {
    return {INT_ParseAndGetValue(data, "si", -1), INT_ParseAndGetValue(data, "index1", 0),
            INT_ParseAndGetValue(data, "index2", 0), STRING_ParseAndGetValue(data, "card")};
}

Result ParseResult(const Json& data) {
    Result r;
    r.isVideo = BOOL_ParseAndGetValue(data, "isVideo", false);
    for (const Json& entry : ArrayField(data, "pi")) {
        ResultEntry e;
        e.si = SeatIfPresent(entry);
        // Unlike a seat entry, a result entry has no flat shape: the player's seat and chips are
        // taken from "ui" alone.
        const Json ui = JSON_ParseAndGetValue(entry, "ui");
        e.uiSi = INT_ParseAndGetValue(ui, "si", 0);
        e.uiChips = DOUBLE_ParseAndGetValue(ui, "chips", 0);
        e.s = STRING_ParseAndGetValue(entry, "s");
        e.inRound = STRING_ParseAndGetValue(entry, "inRound");
        e.ps = INT_ParseAndGetValue(entry, "ps", 0);
        e.points = INT_ParseAndGetValue(entry, "points", 0);
        e.dw = INT_ParseAndGetValue(entry, "dw", 0);
        e.rummyOut = BOOL_ParseAndGetValue(entry, "rummyOut", false);
        // The presence of the key marks the winner; its value is not read.
        e.w = HasKey(entry, "w");
        e.winChips = DOUBLE_ParseAndGetValue(entry, "winChips", 0);
        e.cards = CardList(entry);
        e.roundPoints = RoundPointsIfPresent(entry);
        r.pi.push_back(std::move(e));
    }
    const Json reveal = JSON_ParseAndGetValue(data, "shoeReveal");
    // Anything but an object leaves the reveal unset, so the receiver can tell "none revealed"
    // from a reveal with empty fields.
    if (HasKey(data, "shoeReveal") && reveal.is_object()) {
        r.shoeReveal = ShoeReveal{STRING_ParseAndGetValue(reveal, "salt"),
                                  StringList(JSON_ParseAndGetValue(reveal, "shoe"))};
    }
    return r;
}

PlayAgain ParsePlayAgain(const Json& data) {
    // Without the key the uid stays unset instead of becoming an empty string.
    if (!HasKey(data, "uid")) return {};
    return {STRING_ParseAndGetValue(data, "uid")};
}

Leave ParseLeave(const Json& data) {
    return {STRING_ParseAndGetValue(data, "uid"), INT_ParseAndGetValue(data, "si", 0),
            INT_ParseAndGetValue(data, "isComputer", 0)};
}

std::optional<LoginBonus> ParseLoginBonus(const Json& data) {
    if (!HasKey(data, "bonus")) return std::nullopt;
    const Json bonus = JSON_ParseAndGetValue(data, "bonus");
    return LoginBonus{DOUBLE_ParseAndGetValue(bonus, "total_chips", 0),
                      INT_ParseAndGetValue(bonus, "bonus_index", 0),
                      DOUBLE_ParseAndGetValue(bonus, "day_bonus", 0),
                      INT_ParseAndGetValue(bonus, "day", 1)};
}

// Three of the integers sit side by side and are matched by position, so this order must follow
// the struct's.
LevelUp ParseLevelUp(const Json& data) {
    return {INT_ParseAndGetValue(data, "xp", 0), DOUBLE_ParseAndGetValue(data, "bonus", 0),
            INT_ParseAndGetValue(data, "lvc", 0), INT_ParseAndGetValue(data, "ulp", 0),
            INT_ParseAndGetValue(data, "tlp", 0)};
}

}  // namespace corvanta::msg
