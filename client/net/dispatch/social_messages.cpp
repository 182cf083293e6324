/*
 * Turns the JSON payloads of chat, gift, request, profile, friend-list and leaderboard messages
 * into plain structs. List messages pass through one row template that applies a per-row parser to
 * each element, while single-object messages are read directly. No state is kept between calls.
 * Many results are built by position, so the order of the reads has to follow the order of the
 * struct's fields.
 */
#include "client/net/dispatch/social_messages.hpp"

#include "client/model/json/field_readers.hpp"

namespace corvanta::msg {
namespace {

// One parsed row per element of an array; nothing for anything else.
template <typename Row, typename Parse>
std::vector<Row> Rows(const Json& array, Parse parse) {
    // Rows keep the order and number of the elements; an element lacking fields still yields a row
    // filled with defaults, and no row is dropped.
    std::vector<Row> rows;
    if (!array.is_array()) return rows;
    for (const Json& element : array) rows.push_back(parse(element));
    return rows;
}

// Serves both the rows of the board and the player's own standing, so the two are read by the same
// rules.
RankedPlayer ParseRankedPlayer(const Json& row) {
    RankedPlayer p;
    // The choice depends on the key being there, not on its content: an empty "_id" is kept and
    // "uid" is not consulted.
    p.id = HasKey(row, "_id") ? STRING_ParseAndGetValue(row, "_id")
                              : STRING_ParseAndGetValue(row, "uid");
    p.un = STRING_ParseAndGetValue(row, "un");
    p.lvc = INT_ParseAndGetValue(row, "lvc", 0);
    p.pp = STRING_ParseAndGetValue(row, "pp");
    p.chips = DOUBLE_ParseAndGetValue(row, "chips", 0);
    p.gameWonCount = DOUBLE_ParseAndGetValue(row, "gameWonCount", 0);
    p.rank = INT_ParseAndGetValue(row, "rank", 0);
    p.io = INT_ParseAndGetValue(row, "io", 0);
    return p;
}

}  // namespace

TableChat ParseTableChat(const Json& data) {
    return {STRING_ParseAndGetValue(data, "type"), INT_ParseAndGetValue(data, "index", 0),
            INT_ParseAndGetValue(data, "si", 0)};
}

// Sender, gift and receiver are all integers matched by position, so a changed order would compile
// and mix them up.
Gift ParseGift(const Json& data) {
    return {INT_ParseAndGetValue(data, "from", 0), INT_ParseAndGetValue(data, "gift", 0),
            INT_ParseAndGetValue(data, "to", 0), STRING_ParseAndGetValue(data, "type")};
}

IncomingRequest ParseIncomingRequest(const Json& data) {
    IncomingRequest r;
    // Left unset when the key is missing, so a request without a table differs from one with an
    // empty table id.
    if (HasKey(data, "tableId")) r.tableId = STRING_ParseAndGetValue(data, "tableId");
    r.pp = STRING_ParseAndGetValue(data, "pp");
    r.senderUser = STRING_ParseAndGetValue(data, "senderUser");
    r.bootAmount = DOUBLE_ParseAndGetValue(data, "bootAmount", 0);
    r.txt = STRING_ParseAndGetValue(data, "txt");
    r.un = STRING_ParseAndGetValue(data, "un");
    r.s = STRING_ParseAndGetValue(data, "s");
    r.id = STRING_ParseAndGetValue(data, "_id");
    return r;
}

// The payload itself has to be the array of rows; an object wrapped around it gives an empty list.
std::vector<Buddy> ParseBuddies(const Json& data) {
    return Rows<Buddy>(data, [](const Json& row) {
        // Only an "ib" of exactly 1 sets the flag; a missing one falls back to 0 and leaves it
        // false.
        return Buddy{STRING_ParseAndGetValue(row, "_id"),      STRING_ParseAndGetValue(row, "un"),
                     DOUBLE_ParseAndGetValue(row, "chips", 0), STRING_ParseAndGetValue(row, "pp"),
                     STRING_ParseAndGetValue(row, "s"),        INT_ParseAndGetValue(row, "io", 0),
                     INT_ParseAndGetValue(row, "ib", 0) == 1};
    });
}

std::vector<InviteFriend> ParseInviteFriends(const Json& data) {
    return Rows<InviteFriend>(data, [](const Json& row) {
        // The field order differs from the buddy row: here chips come last, after "io".
        return InviteFriend{STRING_ParseAndGetValue(row, "_id"), STRING_ParseAndGetValue(row, "un"),
                            STRING_ParseAndGetValue(row, "pp"), INT_ParseAndGetValue(row, "io", 0),
                            DOUBLE_ParseAndGetValue(row, "chips", 0)};
    });
}

Profile ParseProfile(const Json& data) {
    Profile p;
    p.id = STRING_ParseAndGetValue(data, "_id");
    p.un = STRING_ParseAndGetValue(data, "un");
    p.chips = DOUBLE_ParseAndGetValue(data, "chips", 0);
    p.thp = INT_ParseAndGetValue(data, "thp", 0);
    p.hpw = INT_ParseAndGetValue(data, "hpw", 0);
    p.pp = STRING_ParseAndGetValue(data, "pp");
    p.buddy = BOOL_ParseAndGetValue(data, "buddy", false);
    p.friendsCount = INT_ParseAndGetValue(data, "friendsCount", 0);
    p.rummyOut = INT_ParseAndGetValue(data, "rummyOut", 0);
    p.goingOut = INT_ParseAndGetValue(data, "goingOut", 0);
    // Falls back to 1 like "lvc" below, while the other counters fall back to 0. These fallbacks
    // match the initial values in the struct.
    p.tlp = INT_ParseAndGetValue(data, "tlp", 1);
    p.ulp = INT_ParseAndGetValue(data, "ulp", 0);
    p.lvc = INT_ParseAndGetValue(data, "lvc", 1);
    return p;
}

Leaderboard ParseLeaderboard(const Json& data) {
    // The top-three answers are a bare array of rows; the all-time answer an object.
    if (data.is_array()) return {Rows<RankedPlayer>(data, ParseRankedPlayer), {}};
    // Rows stay in the order the server sent them, since nothing is sorted here. In the bare-array
    // case above, ownUser keeps its defaults, so its id is empty.
    return {Rows<RankedPlayer>(JSON_ParseAndGetValue(data, "topUsers"), ParseRankedPlayer),
            ParseRankedPlayer(JSON_ParseAndGetValue(data, "ownUser"))};
}

std::vector<ChatPartner> ParseChatPartners(const Json& data) {
    return Rows<ChatPartner>(data, [](const Json& row) {
        ChatPartner p{STRING_ParseAndGetValue(row, "_id"), STRING_ParseAndGetValue(row, "un"),
                      STRING_ParseAndGetValue(row, "pp"), INT_ParseAndGetValue(row, "io", 0),
                      std::nullopt};
        // Both levels are checked because 0 marks an unread message. Reading "rd" with a fallback
        // of 0 would show partners without any message as unread; they stay unset instead.
        if (HasKey(row, "singleMessage")) {
            const Json message = JSON_ParseAndGetValue(row, "singleMessage");
            if (HasKey(message, "rd")) p.singleMessageRd = INT_ParseAndGetValue(message, "rd", 0);
        }
        return p;
    });
}

ChatMessage ParseChatMessage(const Json& data) {
    // Four strings matched by position: id, sender, receiver, text. Swapping sender and receiver
    // would compile and turn the conversation around.
    return {STRING_ParseAndGetValue(data, "_id"), STRING_ParseAndGetValue(data, "s"),
            STRING_ParseAndGetValue(data, "r"), STRING_ParseAndGetValue(data, "m")};
}

// Applies the single-message parser to each element, so a message in the history and one arriving
// alone give the same fields.
std::vector<ChatMessage> ParseChatMessages(const Json& data) {
    return Rows<ChatMessage>(data, ParseChatMessage);
}

}  // namespace corvanta::msg
