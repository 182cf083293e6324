#include "client/net/dispatch/messages.hpp"

#include "client/session/json/field_readers.hpp"

namespace corvanta::msg {
namespace {

Json ArrayField(const Json& data, std::string_view key) {
    Json field = JSON_ParseAndGetValue(data, key);
    return field.is_array() ? field : Json::array();
}

std::int32_t SeatedCount(const Json& pi) {
    std::int32_t count = 0;
    for (const Json& entry : pi) count += HasKey(entry, "si") ? 1 : 0;
    return count;
}

}  // namespace

std::vector<std::string> StringList(const Json& array) {
    std::vector<std::string> list;
    if (!array.is_array()) return list;
    for (const Json& element : array) list.push_back(QuoteTrimmedText(element));
    return list;
}

std::vector<std::int32_t> IntList(const Json& array) {
    std::vector<std::int32_t> list;
    if (!array.is_array()) return list;
    for (const Json& element : array) {
        std::int32_t value = 0;
        if (!ParseInt32(QuoteTrimmedText(element), value)) value = 0;
        list.push_back(value);
    }
    return list;
}

std::vector<std::int32_t> PriceList(const Json& data, std::string_view key) {
    std::vector<std::int32_t> prices;
    for (const Json& element : ArrayField(data, key)) {
        prices.push_back(INT_ParseAndGetValue(element, "price", 0));
    }
    return prices;
}

TableSnapshot ParseTableSnapshot(const Json& data) {
    TableSnapshot s;
    s.table = GameTable::FromJson(data);
    s.pi = ArrayField(data, "pi");
    s.meld = ArrayField(data, "meld");
    s.throwCardPile = ArrayField(data, "throwCardPile");
    const auto pile = static_cast<std::int32_t>(ArrayField(data, "pickCardPile").size());
    s.deckCards = pile < 1 ? kFullDeck : pile;
    s.timer = INT_ParseAndGetValue(data, "Timer", 0);
    s.tos = INT_ParseAndGetValue(data, "tos", 0);
    s.tst = STRING_ParseAndGetValue(data, "tst");
    s.ap = INT_ParseAndGetValue(data, "ap", SeatedCount(s.pi));
    return s;
}

Deal ParseDeal(const Json& data) {
    Deal d;
    d.round = INT_ParseAndGetValue(data, "round", 1);
    d.firstOpenCard = STRING_ParseAndGetValue(data, "throwCardPile");
    for (const Json& seat : ArrayField(data, "s")) {
        d.seats.push_back({INT_ParseAndGetValue(seat, "si", -1),
                           StringList(JSON_ParseAndGetValue(seat, "cards"))});
    }
    return d;
}

TurnStart ParseTurnStart(const Json& data) {
    TurnStart t;
    t.nt = INT_ParseAndGetValue(data, "nt", -1);
    t.firstturn = INT_ParseAndGetValue(data, "firstturn", 1);
    if (HasKey(data, "cc")) t.cc = INT_ParseAndGetValue(data, "cc", 0);
    return t;
}

CardTaken ParseCardTaken(const Json& data, bool fromDeck) {
    return {fromDeck, STRING_ParseAndGetValue(data, "card"), INT_ParseAndGetValue(data, "si", -1)};
}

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
    if (HasKey(data, "ctth")) t.ctth = STRING_ParseAndGetValue(data, "ctth");
    t.tctth = STRING_ParseAndGetValue(data, "tctth");
    t.reshuffle = ParseReshuffle(data);
    return t;
}

MeldLaid ParseMeldLaid(const Json& data) {
    return {INT_ParseAndGetValue(data, "si", -1), StringList(JSON_ParseAndGetValue(data, "meld"))};
}

MeldEdit ParseMeldEdit(const Json& data) {
    return {INT_ParseAndGetValue(data, "si", -1), INT_ParseAndGetValue(data, "index1", 0),
            INT_ParseAndGetValue(data, "index2", 0), STRING_ParseAndGetValue(data, "card"), data};
}

Result ParseResult(const Json& data) {
    return {BOOL_ParseAndGetValue(data, "isVideo", false), ArrayField(data, "pi"), data};
}

Leave ParseLeave(const Json& data) {
    return {STRING_ParseAndGetValue(data, "uid"), INT_ParseAndGetValue(data, "si", 0),
            INT_ParseAndGetValue(data, "isComputer", 0), data};
}

TableChat ParseTableChat(const Json& data) {
    return {STRING_ParseAndGetValue(data, "type"), INT_ParseAndGetValue(data, "index", 0),
            INT_ParseAndGetValue(data, "si", 0)};
}

std::optional<LoginBonus> ParseLoginBonus(const Json& data) {
    if (!HasKey(data, "bonus")) return std::nullopt;
    const Json bonus = JSON_ParseAndGetValue(data, "bonus");
    return LoginBonus{DOUBLE_ParseAndGetValue(bonus, "total_chips", 0),
                      INT_ParseAndGetValue(bonus, "bonus_index", 0),
                      DOUBLE_ParseAndGetValue(bonus, "day_bonus", 0),
                      INT_ParseAndGetValue(bonus, "day", 1)};
}

LevelUp ParseLevelUp(const Json& data) {
    return {INT_ParseAndGetValue(data, "xp", 0), DOUBLE_ParseAndGetValue(data, "bonus", 0),
            INT_ParseAndGetValue(data, "lvc", 0), INT_ParseAndGetValue(data, "ulp", 0),
            INT_ParseAndGetValue(data, "tlp", 0)};
}

}  // namespace corvanta::msg
