/*
 * Feeds raw JSON to the message parsers and checks the typed records that come out. The samples
 * mix complete, partial and malformed input, because the parsers answer bad fields with defaults
 * or empty values instead of failing. Many checks fix the difference between a field that is
 * absent and one that holds zero or empty text, which callers can tell apart only where the record
 * uses an optional.
 */
#include "client/net/dispatch/messages.hpp"

#include <gtest/gtest.h>

#include "client/net/dispatch/social_messages.hpp"

namespace corvanta::msg {
namespace {

using Ints = std::vector<std::int32_t>;
using Texts = std::vector<std::string>;

TEST(SeatEntryTest, PlayerComesFromUiWhenPresentOtherwiseFromTheEntry) {
    // The outer "_id" names the entry and the one inside "ui" names the player, so both must
    // survive separately. The first card arrives with an extra pair of quotes inside its text,
    // which the parser strips: "\"1-k-3\"" becomes 1-k-3.
    const SeatEntry inUi = ParseSeatEntry(Json::parse(R"({"_id": "e1", "si": 2, "s": "PPC",
        "cards": ["\"1-k-3\"", "2-l-4"], "RoundPoints": [1], "rdStatus": "PTC", "drawCard": "1-c-9",
        "ui": {"_id": "u1", "un": "Ann", "si": 2, "chips": 75, "RoundPoints": [4, "x"]}})"));
    EXPECT_EQ(inUi.entryId, "e1");
    EXPECT_EQ(inUi.si, 2);
    EXPECT_TRUE(inUi.hasUi);
    EXPECT_EQ(inUi.player.id, "u1");
    EXPECT_EQ(inUi.player.un, "Ann");
    // No "pp" was sent, so this is the default picture value and not zero or empty text.
    EXPECT_EQ(inUi.player.pp, "-1");
    EXPECT_EQ(inUi.player.chips, 75);
    EXPECT_EQ(inUi.cards, (Texts{"1-k-3", "2-l-4"}));
    // The text "x" is not a number and reads as 0, which keeps the list at its original length of
    // two.
    EXPECT_EQ(inUi.roundPoints, (Ints{4, 0}));  // the one inside "ui" wins
    EXPECT_EQ(inUi.rdStatus, "PTC");
    EXPECT_EQ(inUi.drawCard, "1-c-9");

    const SeatEntry flat = ParseSeatEntry(Json::parse(R"({"_id": "p3", "un": "Bo", "pp": "7",
        "RoundPoints": [5]})"));
    // The entry's own seat is an optional and stays empty when "si" is missing, while the player's
    // seat falls back to 0. Only the former can tell seat 0 from no seat.
    EXPECT_FALSE(flat.si);
    EXPECT_FALSE(flat.hasUi);
    EXPECT_EQ(flat.player.id, "p3");
    EXPECT_EQ(flat.player.si, 0);
    EXPECT_EQ(flat.player.pp, "7");
    EXPECT_EQ(flat.firstturn, 1);
    EXPECT_EQ(flat.roundPoints, Ints{5});
    EXPECT_FALSE(ParseSeatEntry(Json::object()).roundPoints);
}

TEST(TableSnapshotTest, PilesMeldsAndSeatsAreTyped) {
    const TableSnapshot s = ParseTableSnapshot(Json::parse(R"({"pi": [{"si": 0}, {"ui": {}}],
        "meld": [["1-k-1", "1-k-2", "1-k-3"], "junk"], "throwCardPile": ["1-f-9"], "Timer": 7})"));
    // Both entries are kept in the list although only one of them adds to ap below, so the list
    // size is not the player count.
    ASSERT_EQ(s.pi.size(), 2u);
    EXPECT_EQ(s.ap, 1);  // the seated entries
    // The malformed meld becomes an empty one instead of being dropped, so the melds after it
    // would keep their index.
    EXPECT_EQ(s.meld, (std::vector<Meld>{{"1-k-1", "1-k-2", "1-k-3"}, {}}));
    EXPECT_EQ(s.throwCardPile, Texts{"1-f-9"});
    // The snapshot sent no deck count, so a full shoe is assumed.
    EXPECT_EQ(s.deckCards, cards::kShoeSize);
    EXPECT_EQ(s.timer, 7);
}

TEST(ResultTest, EntriesCarryWinnerMarksAndDefaults) {
    const Result r = ParseResult(Json::parse(R"({"isVideo": true, "pi": [
        {"si": 1, "ui": {"si": 1, "chips": 900}, "w": null, "points": 40, "winChips": -500,
         "rummyOut": true, "cards": []},
        {"si": 2, "dw": 15, "cards": ["1-k-5"], "RoundPoints": [3, 15]}]})"));
    EXPECT_TRUE(r.isVideo);
    ASSERT_EQ(r.pi.size(), 2u);
    // The presence of "w" marks the winner, not its value: null still counts, and the second
    // entry, which lacks the key, is no winner.
    EXPECT_TRUE(r.pi[0].w);
    EXPECT_EQ(r.pi[0].uiChips, 900);
    EXPECT_EQ(r.pi[0].winChips, -500);
    EXPECT_TRUE(r.pi[0].rummyOut);
    EXPECT_FALSE(r.pi[0].roundPoints);
    EXPECT_FALSE(r.pi[1].w);
    EXPECT_EQ(r.pi[1].dw, 15);
    // The seat inside "ui" is read apart from the entry's own: this entry has seat 2 but no "ui",
    // so uiSi stays 0.
    EXPECT_EQ(r.pi[1].uiSi, 0);
    EXPECT_EQ(r.pi[1].roundPoints, (Ints{3, 15}));
    EXPECT_FALSE(ParsePlayAgain(Json::object()).uid);
    EXPECT_EQ(ParsePlayAgain(Json{{"uid", "u2"}}).uid, "u2");
}

TEST(ResultTest, TheShoeCommitmentAndItsRevealAreReadWhenPresentOnly) {
    EXPECT_EQ(ParseDeal(Json{{"shoeCommitment", "ab12"}}).shoeCommitment, "ab12");
    EXPECT_EQ(ParseDeal(Json::object()).shoeCommitment, "");
    const Result revealed = ParseResult(
        Json::parse(R"({"pi": [], "shoeReveal": {"salt": "5f1e", "shoe": ["1-k-1", "2-j-0"]}})"));
    ASSERT_TRUE(revealed.shoeReveal);
    EXPECT_EQ(revealed.shoeReveal->salt, "5f1e");
    EXPECT_EQ(revealed.shoeReveal->shoe, (std::vector<std::string>{"1-k-1", "2-j-0"}));
    EXPECT_FALSE(ParseResult(Json::parse(R"({"pi": []})")).shoeReveal);
    // A reveal that is not an object counts as absent, unlike the object with wrongly typed fields
    // below, which is present but empty.
    EXPECT_FALSE(ParseResult(Json::parse(R"({"pi": [], "shoeReveal": [1]})")).shoeReveal);
    // A malformed reveal reads as one that holds nothing, which no commitment matches.
    const Result odd = ParseResult(Json::parse(R"({"shoeReveal": {"salt": 7, "shoe": "x"}})"));
    ASSERT_TRUE(odd.shoeReveal);
    EXPECT_TRUE(odd.shoeReveal->shoe.empty());
}

TEST(SocialMessagesTest, RowsAndDefaults) {
    const auto buddies =
        ParseBuddies(Json::parse(R"([{"_id": "a", "io": 1, "ib": 1}, {"ib": 2}])"));
    ASSERT_EQ(buddies.size(), 2u);
    EXPECT_TRUE(buddies[0].ib);
    EXPECT_EQ(buddies[0].io, 1);
    // Only the value 1 is shown to set the flag; 2 does not, so this is not a plain non-zero test.
    EXPECT_FALSE(buddies[1].ib);
    EXPECT_TRUE(ParseBuddies(Json::object()).empty());

    const Profile profile = ParseProfile(Json::parse(R"({"un": "Cy", "buddy": true})"));
    EXPECT_EQ(profile.tlp, 1);
    EXPECT_EQ(profile.lvc, 1);
    EXPECT_EQ(profile.ulp, 0);
    EXPECT_TRUE(profile.buddy);

    const Leaderboard board = ParseLeaderboard(Json::parse(
        R"({"topUsers": [{"_id": "a", "uid": "b"}, {"uid": "c", "rank": 2}], "ownUser": {"rank": 9}})"));
    ASSERT_EQ(board.topUsers.size(), 2u);
    // When a row has both ids, "_id" wins over "uid"; the next row has only "uid" and falls back
    // to it.
    EXPECT_EQ(board.topUsers[0].id, "a");
    EXPECT_EQ(board.topUsers[1].id, "c");
    EXPECT_EQ(board.ownUser.rank, 9);
    EXPECT_TRUE(ParseLeaderboard(Json::object()).topUsers.empty());
    // A leaderboard may also arrive as a bare array, whose rows then become topUsers.
    const Leaderboard today =
        ParseLeaderboard(Json::parse(R"([{"_id": "a"}, {"_id": "b"}, {"uid": "c"}])"));
    ASSERT_EQ(today.topUsers.size(), 3u);
    EXPECT_EQ(today.topUsers[2].id, "c");

    const auto partners = ParseChatPartners(
        Json::parse(R"([{"_id": "p", "singleMessage": {"rd": 0}}, {"singleMessage": {}}])"));
    // A stored 0 must stay distinct from no value at all, so the field is an optional.
    EXPECT_EQ(partners[0].singleMessageRd, 0);
    EXPECT_FALSE(partners[1].singleMessageRd);

    const IncomingRequest invite = ParseIncomingRequest(
        Json::parse(R"({"tableId": "t1", "senderUser": "Di", "bootAmount": 50.5})"));
    EXPECT_EQ(invite.tableId, "t1");
    EXPECT_EQ(invite.bootAmount, 50.5);
    // An empty tableId is how a caller can tell that the message named no table.
    EXPECT_FALSE(ParseIncomingRequest(Json::object()).tableId);
}

}  // namespace
}  // namespace corvanta::msg
