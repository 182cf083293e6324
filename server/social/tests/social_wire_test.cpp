// The social messages as the client reads them: friends, requests, invitations, private chat,
// profile, leaderboards, table chat and gifts, through the router as the transport hands them over.
#include <map>

#include "server/testing/social_fixture.hpp"
#include "server/tests/wire_fields.hpp"

namespace corvanta::server::testing {
namespace {

// The field tables below are shared by several messages, so a change to one of them changes the
// check for every code that uses it.
const Fields kRequestBanner = {{"pp", Kind::Text},
                               {"senderUser", Kind::Text},
                               {"un", Kind::Text},
                               {"s", Kind::Text},
                               {"_id", Kind::Text}};
const Fields kFriendRow = {{"_id", Kind::Text}, {"un", Kind::Text}, {"chips", Kind::Number},
                           {"pp", Kind::Text},  {"s", Kind::Text},  {"io", Kind::Int},
                           {"ib", Kind::Int}};
// Used for the rows of the top list and for the player's own row, which therefore must have the
// same fields.
const Fields kRankRow = {{"_id", Kind::Text}, {"un", Kind::Text},      {"lvc", Kind::Int},
                         {"pp", Kind::Text},  {"chips", Kind::Number}, {"gameWonCount", Kind::Int},
                         {"rank", Kind::Int}, {"io", Kind::Int}};
const Fields kChatMessage = {
    {"_id", Kind::Text}, {"s", Kind::Text}, {"r", Kind::Text}, {"m", Kind::Text}};

// Picks the field check that belongs to a message code. A code without a branch fails the test, so
// a new social message needs a branch here before any client in this test may receive it.
void ExpectSocialMessage(const std::string& code, const nlohmann::json& data) {
    if (code == "ABR" || code == "InviteFromLeaderboard" || code == "IPR") {
        // One banner shape for friend requests and table invitations.
        ExpectFields(data, kRequestBanner, code);
        // Both calls look at the same object, so each checks its own fields and must put up with
        // those of the other.
        ExpectFields(data,
                     {{"tableId", Kind::Text}, {"bootAmount", Kind::Number}, {"txt", Kind::Text}},
                     code);
    } else if (code == "BL" || code == "BUL" || code == "buddyNotification" ||
               code == "findFriendsByName") {
        ExpectEach(data, kFriendRow, code);
    } else if (code == "HBR") {
        ExpectFields(data, {{"accepted", Kind::Int}, {"s", Kind::Text}, {"_id", Kind::Text}}, code);
    } else if (code == "ITF") {
        ExpectEach(data,
                   {{"_id", Kind::Text},
                    {"un", Kind::Text},
                    {"pp", Kind::Text},
                    {"io", Kind::Int},
                    {"chips", Kind::Number}},
                   code);
    } else if (code == "CBL") {
        // The `false` marks `singleMessage` as optional: a partner without any messages has none.
        // Where it is present, the loop below checks its read mark.
        ExpectEach(data,
                   {{"_id", Kind::Text},
                    {"un", Kind::Text},
                    {"pp", Kind::Text},
                    {"io", Kind::Int},
                    {"singleMessage", Kind::Object, false}},
                   code);
        for (const auto& row : data) {
            if (row.contains("singleMessage"))
                ExpectFields(row["singleMessage"], {{"rd", Kind::Int}}, code);
        }
    } else if (code == "SBCL") {
        ExpectEach(data, kChatMessage, code);
    } else if (code == "SMTB") {
        ExpectFields(data, kChatMessage, code);
    } else if (code == "MP") {
        ExpectFields(data,
                     {{"_id", Kind::Text},
                      {"un", Kind::Text},
                      {"chips", Kind::Number},
                      {"thp", Kind::Int},
                      {"hpw", Kind::Int},
                      {"pp", Kind::Text},
                      {"buddy", Kind::Bool},
                      {"friendsCount", Kind::Int},
                      {"rummyOut", Kind::Int},
                      {"goingOut", Kind::Int},
                      {"tlp", Kind::Int},
                      {"ulp", Kind::Int},
                      {"lvc", Kind::Int}},
                     code);
    } else if (code == "TodayTop3" || code == "WeeklyTop3" || code == "AllleaderBoard") {
        // One leaderboard shape for the three boards.
        ExpectFields(data, {{"topUsers", Kind::List}, {"ownUser", Kind::Object}}, code);
        // The outer check only proves that `topUsers` is a list; its rows need this second pass.
        // An empty list passes, so rows are checked only on a board that has wins.
        ExpectEach(data["topUsers"], kRankRow, code);
        ExpectFields(data["ownUser"], kRankRow, code);
    } else if (code == "avatarStore") {
        ExpectFields(data, {{"avatars", Kind::List}, {"gifts", Kind::List}}, code);
        ExpectEach(data["avatars"], {{"price", Kind::Int}}, code);
        ExpectEach(data["gifts"], {{"price", Kind::Int}}, code);
    } else if (code == "RML") {
        ExpectFields(data, {{"MessageList", Kind::List}}, code);
        for (const auto& phrase : data["MessageList"]) EXPECT_TRUE(phrase.is_string()) << code;
    } else if (code == "COR") {
        ExpectFields(data, {{"type", Kind::Text}, {"index", Kind::Int}, {"si", Kind::Int}}, code);
    } else if (code == "buyGift") {
        ExpectFields(
            data,
            {{"from", Kind::Int}, {"gift", Kind::Int}, {"to", Kind::Int}, {"type", Kind::Text}},
            code);
    } else if (code == "updateUserChips") {
        ExpectFields(data, {{"chips", Kind::Number}, {"inTable", Kind::Int}}, code);
    } else {
        // Records the failure without leaving the function, so the remaining messages are still
        // checked.
        ADD_FAILURE() << "unchecked message " << code;
    }
}

class SocialWireTest : public SocialFixture {};

// Plays one session in which each social message is received at least once, then checks everything
// the four clients were sent. The order matters: friendship comes before chat, and a seat at a
// table before table messages and gifts.
TEST_F(SocialWireTest, EverySocialMessageCarriesTheFieldsTheClientReads) {
    const Client alice = Connect("u-alice", "Alice", 10000);
    const Client bob = Connect("u-bob", "Bobby");
    const Client cat = Connect("u-cat", "Cathy");
    const Client dan = Connect("u-dan", "Danny");
    // Brings the avatarStore and RML messages, which no request in this test asks for.
    social.WelcomeSignedIn(alice.account);
    alice.Send("AB", {{"BuId", bob.account}});
    bob.Send("buddyNotification");
    // Takes the request from the list instead of the ABR banner, so the values in the list must be
    // good enough to answer with. `at` throws if the list is empty, which ends the test here.
    const auto request = bob.LastData("buddyNotification").at(0);
    // Accepting makes alice and bob friends, without which the SMTB below would be refused.
    bob.Send("HBR", {{"accepted", 1}, {"s", request["s"]}, {"_id", request["_id"]}});
    alice.Send("InviteFromLeaderboard", {{"uid", cat.account}});
    alice.Send("BU", {{"BuId", dan.account}});
    // Asked before any message or win exists, so the replies are also checked in their emptiest
    // form.
    for (const char* code : {"BL", "BUL", "CBL", "TodayTop3", "WeeklyTop3", "AllleaderBoard"})
        alice.Send(code);
    // Part of a name is enough for the search: "by" is found in "Bobby".
    alice.Send("findFriendsByName", {{"name", "by"}});
    alice.Send("MP", {{"uid", bob.account}});
    alice.Send("SMTB", {{"bid", bob.account}, {"message", "hello"}});
    // Asked again now that a message exists, so a row with `singleMessage` is checked as well.
    alice.Send("CBL");
    alice.Send("SBCL", {{"bid", bob.account}});
    // Gives the boards requested next a row in `topUsers`; without a win their row check would
    // have nothing to look at.
    social.leaderboard().RecordWin(cat.account);
    alice.Send("TodayTop3");
    alice.Send("AllleaderBoard");
    // The table messages below depend on this seat; COR, for one, is refused for a player who is
    // not at a table.
    Seat("t-1", {alice.account}, 4);
    alice.Send("ITF");
    alice.Send("IPR", {{"gameType", "classic"},
                       {"tableId", "t-1"},
                       {"bootAmount", 100.0},
                       {"inviteUser", {bob.account}},
                       {"senderUser", "Alice"},
                       {"senderCoins", 10000.0},
                       {"senderpp", "-1"}});
    alice.Send("COR", {{"type", "emoji"}, {"index", 1}});
    // alice is the only one seated, so she sends the gift to her own seat 0. The charge also
    // brings the updateUserChips message expected below.
    alice.Send("buyGift",
               {{"type", "one"}, {"chips", 50}, {"gift_index", 0}, {"from", 0}, {"to", 0}});

    std::map<std::string, int> seen;
    // Goes through everything each client received, not only the latest message, so replies
    // overtaken by a later one with the same code are checked too.
    for (const Client* client : {&alice, &bob, &cat, &dan}) {
        for (const auto& message : client->peer->received) {
            // A message without a code yields an empty string, which ends in the unchecked-message
            // failure.
            const std::string code = message.value("en", "");
            EXPECT_EQ(message.value("status", ""), "success")
                << code << ": " << message.value("message", "");
            ++seen[code];
            ExpectSocialMessage(code, message["data"]);
        }
    }
    // The same codes that ExpectSocialMessage handles. The loop above says nothing about a message
    // that never came, so this list makes a missing one fail; a new branch there needs an entry
    // here.
    for (const char* code : {"ABR",
                             "InviteFromLeaderboard",
                             "IPR",
                             "BL",
                             "BUL",
                             "buddyNotification",
                             "findFriendsByName",
                             "HBR",
                             "ITF",
                             "CBL",
                             "SBCL",
                             "SMTB",
                             "MP",
                             "TodayTop3",
                             "WeeklyTop3",
                             "AllleaderBoard",
                             "avatarStore",
                             "RML",
                             "COR",
                             "buyGift",
                             "updateUserChips"}) {
        EXPECT_GT(seen[code], 0) << "never received: " << code;
    }
}

}  // namespace
}  // namespace corvanta::server::testing
