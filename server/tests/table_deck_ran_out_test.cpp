// A round nobody finishes: two players who only draw from the deck and throw the card back run
// the deck out until the rules stop rebuilding it, and the round ends with no winner.
#include <gtest/gtest.h>

#include <algorithm>

#include "card_text.hpp"
#include "server/history/replay.hpp"
#include "table_fixture.hpp"

namespace corvanta::server {
namespace {

using testing::TableHarness;
using Json = nlohmann::json;

// Deadwood 41, 41 (the same ranks from the other deck) and 130.
const char* const kLow =
    "1-k-2 1-l-2 1-c-2 1-f-2 1-k-3 1-l-3 1-c-3 1-f-3 1-k-4 1-l-4 1-c-4 1-f-4 1-k-5";
// The second deck's copies give both seats equal deadwood without a shared card, which Stack needs
// because it takes each hand card out of the shoe. The sum is 4*2 + 4*3 + 4*4 + 5 = 41.
const char* const kLowToo =
    "2-k-2 2-l-2 2-c-2 2-f-2 2-k-3 2-l-3 2-c-3 2-f-3 2-k-4 2-l-4 2-c-4 2-f-4 2-k-5";
const char* const kHigh =
    "1-k-13 1-l-13 1-c-13 1-f-13 1-k-12 1-l-12 1-c-12 1-f-12 1-k-11 1-l-11 1-c-11 1-f-11 1-k-10";

// Deals `seat0` and `seat1` (a card each in turn) and leaves the rest of the shoe, and every
// rebuilt deck, in the order given.
std::function<void(std::vector<Card>&)> Stack(const char* seat0, const char* seat1) {
    return [hand0 = Cards(seat0), hand1 = Cards(seat1)](std::vector<Card>& cards) {
        // A rebuilt deck is smaller than a full shoe and is left alone. The players still hold the
        // stacked cards then, so the search below would not find them and erase would be handed
        // end().
        if (cards.size() != kShoeSize) return;
        std::vector<Card> shoe;
        // Interleaves the hands as the table deals them: seat 0 gets shoe positions 0, 2, 4 up to
        // 24, seat 1 gets 1, 3, 5 up to 25.
        for (int i = 0; i < kHandSize; ++i) {
            shoe.push_back(hand0[static_cast<std::size_t>(i)]);
            shoe.push_back(hand1[static_cast<std::size_t>(i)]);
        }
        // Takes the 26 dealt cards out, so that none is in the shoe twice. Erasing at end() is
        // undefined, so the two hands must not share a card.
        for (const Card& card : shoe) cards.erase(std::find(cards.begin(), cards.end(), card));
        // The other 80 cards follow in their incoming order: the first becomes the open card and
        // 79 form the deck.
        shoe.insert(shoe.end(), cards.begin(), cards.end());
        cards = std::move(shoe);
    };
}

struct Ending {
    Json last;  // the discard or time-out that ended the round
    std::size_t turns = 0;
};

// The last message `account` got with this code.
Json LastOf(const TableHarness& h, const std::string& account, const std::string& code) {
    // Throws if the account was sent nothing at all, unlike the null returned below for a code
    // that did not come.
    const auto& inbox = h.inbox.at(account);
    const auto it = std::find_if(inbox.rbegin(), inbox.rend(),
                                 [&](const Json& message) { return message["en"] == code; });
    return it == inbox.rend() ? Json() : (*it)["data"];
}

// Plays the round out: the player on turn draws from the deck and throws that card back, so the
// hands stay as dealt; with `timeOut` the player drawing the deck's very last card lets the timer
// throw it.
Ending PlayOut(TableHarness& h, bool timeOut) {
    Ending ending;
    // Runs the clock up to the deal. The loop then moves without advancing it, so no turn timer
    // fires before its player acts.
    EXPECT_TRUE(h.RunUntil([&] { return h.table->CurrentPhase() == Table::Phase::Playing; }));
    // The cap is well above the 316 turns expected, so a round that fails to end shows up as a
    // wrong turn count instead of a hanging test.
    while (h.table->CurrentPhase() == Table::Phase::Playing && ending.turns < 1000) {
        ++ending.turns;
        const Round& round = *h.table->CurrentRound();
        const std::string player = round.TurnSeat() == h.table->SeatOf("alice") ? "alice" : "bob";
        // Has to be worked out before the draw, which empties the deck. With three rebuilds used
        // and one card left, this turn's discard ends the round.
        const bool last = round.Deck().size() == 1 && round.Rebuilds() == 3;
        // Copied, not referenced, because the draw takes this card off the back of the deck.
        const Card card = round.Deck().back();
        h.table->Move(player, "pickPileCard", Json::object());
        if (last && timeOut) {
            // No discard is sent here: advancing the clock makes the turn time out, and the table
            // throws the drawn card itself.
            EXPECT_TRUE(
                h.RunUntil([&] { return h.table->CurrentPhase() != Table::Phase::Playing; }));
            ending.last = LastOf(h, "alice", "TUT");
            EXPECT_EQ(ending.last["ctth"], card.Code());
        } else {
            h.table->Move(player, "thowCardOnDack", {{"card", card.Code()}});
            ending.last = LastOf(h, "alice", "thowCardOnDack");
        }
    }
    return ending;
}

// Finds a seat's entry by its si field rather than by position; a null result lets the caller's
// is_object check report a missing seat.
Json EntryFor(const Json& result, int seat) {
    for (const Json& entry : result["pi"]) {
        if (entry["si"] == seat) return entry;
    }
    return nullptr;
}

TEST(TableDeckRanOutTest, ARoundNobodyFinishesEndsAfterTheLastRebuildAndIsScoredOnTheHands) {
    struct Case {
        const char* what;
        int target;
        const char* alice;  // seat 0
        const char* bob;    // seat 1
        bool timeOut;
        const char* winner;  // of the game; empty: the round result comes first
    };
    // The first two cases swap the hands, so the winner has to follow the deadwood and not the
    // seat. The third has 41 against 41, where seat 0 wins.
    const std::vector<Case> cases = {
        {"the lower hand takes the pot", 0, kLow, kHigh, false, "alice"},
        {"whoever holds it", 0, kHigh, kLow, false, "bob"},
        {"equal hands: the lower seat", 0, kLowToo, kLow, false, "alice"},
        {"the deck's last card thrown by the timer", 0, kHigh, kLow, true, "bob"},
        {"a points game plays on", 300, kLow, kHigh, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableSpec spec;
        spec.id = "t1";
        spec.bootValue = 500;
        spec.target = c.target;
        spec.seats = 2;
        TableHarness h(spec);
        h.shuffle = Stack(c.alice, c.bob);
        h.table->Sit(h.Human("alice"));
        h.table->Sit(h.Human("bob"));
        // Taken after both sign-up credits, so it is 20000; the boots move from balance to pot and
        // leave the sum unchanged.
        const std::int64_t circulation = h.Circulation();

        const Ending ending = PlayOut(h, c.timeOut);
        // 79 cards in the deck after the deal, and 79 again after each of the three rebuilds.
        EXPECT_EQ(ending.turns, 4u * 79u);
        // The discard that empties the deck for the fourth time carries no new pile, as no rebuild
        // follows it.
        EXPECT_FALSE(ending.last.contains("newPickPile")) << ending.last;
        EXPECT_FALSE(ending.last.contains("rummyOut")) << ending.last;
        const Round& round = *h.table->CurrentRound();
        EXPECT_TRUE(round.EndedWithoutWinner());
        EXPECT_TRUE(round.Deck().empty());
        EXPECT_EQ(round.Hand(0), Cards(c.alice));
        EXPECT_EQ(round.Hand(1), Cards(c.bob));

        const bool gameOver = *c.winner != '\0';
        const auto results = h.Received("alice", gameOver ? "WD" : "roundResult");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(h.Received("alice", gameOver ? "roundResult" : "WD").size(), 0u);
        const Json& result = results.front()["data"];
        EXPECT_EQ(result, h.Received("bob", gameOver ? "WD" : "roundResult").front()["data"]);
        // The winner takes the whole pot of two 500 boots and ends on 10000 - 500 + 1000 = 10500.
        // When the points game goes on, the 1000 stays in the pot.
        const std::int64_t payout = gameOver ? 1000 : 0;
        for (const auto& [account, hand] : {std::pair{"alice", c.alice}, std::pair{"bob", c.bob}}) {
            SCOPED_TRACE(account);
            const int seat = h.table->SeatOf(account);
            const Json entry = EntryFor(result, seat);
            ASSERT_TRUE(entry.is_object()) << result;
            // Compared as std::string, since both sides are character pointers and == on those
            // would compare addresses.
            const bool won = account == std::string(c.winner);
            EXPECT_EQ(entry["ui"]["si"], seat);
            EXPECT_EQ(entry["ui"]["chips"], h.ledger.Balance(account));
            EXPECT_EQ(h.ledger.Balance(account), 10000 - 500 + (won ? payout : 0));
            EXPECT_EQ(entry["points"], 0);  // nobody went out, nobody gains
            EXPECT_EQ(entry["ps"], 0);
            EXPECT_EQ(entry["RoundPoints"], Json::array({0}));
            EXPECT_EQ(entry["dw"], DeadwoodTotal(Cards(hand)));
            EXPECT_EQ(entry["cards"], Json(Codes(Cards(hand))));
            EXPECT_EQ(entry["rummyOut"], false);
            EXPECT_EQ(entry.contains("w"), won);
            EXPECT_EQ(entry["winChips"], won ? payout : 0);
        }
        // The shoe reveal still proves the deal.
        std::vector<Card> shoe;
        for (const auto& code : result["shoeReveal"]["shoe"])
            shoe.push_back(ParseCard(code.get<std::string>()).value());
        EXPECT_EQ(ShoeCommitment(result["shoeReveal"]["salt"], shoe),
                  h.Received("alice", "SDC").front()["data"]["shoeCommitment"]);

        EXPECT_EQ(h.Circulation(), circulation);
        EXPECT_EQ(h.ledger.PotBalance("table:t1"), 1000 - payout);
        if (gameOver) {
            ASSERT_EQ(h.outcomes.size(), 1u);
            for (const auto& player : h.outcomes.front().players)
                EXPECT_EQ(player.won, player.account == c.winner) << player.account;
        }

        // The hand history says why the round ended, and replays.
        const auto& entries = h.table->CurrentLog()->Entries();
        // The deck empties four times: three are logged as reshuffle, the fourth as deck_ran_out.
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const Json& e) { return e["type"] == "reshuffle"; }),
                  3);
        const auto ranOut = std::find_if(entries.begin(), entries.end(),
                                         [](const Json& e) { return e["type"] == "deck_ran_out"; });
        ASSERT_NE(ranOut, entries.end());
        EXPECT_EQ((*ranOut)["rebuilds"], 3);
        const ReplayResult replay = ReplayRound(entries);
        EXPECT_TRUE(replay.ok) << replay.problem;
        // The replay follows the round, not the game, so it has no winner (-1) even where the
        // lower hand took the pot.
        EXPECT_EQ(replay.state["winner"], -1);

        if (!gameOver) {
            EXPECT_TRUE(h.outcomes.empty());
            // The next round is dealt as after any round result.
            EXPECT_TRUE(h.RunUntil([&] { return h.Received("alice", "SDC").size() == 2; }));
        }
    }
}

// Takes the log of a properly ended round, alters it in one way per case, and expects the replay
// to name that problem.
TEST(TableDeckRanOutTest, TheReplayRefusesARoundEndedBeforeTheDeckRanOutForGood) {
    TableSpec spec;
    spec.id = "t1";
    spec.seats = 2;
    TableHarness h(spec);
    h.shuffle = Stack(kLow, kHigh);
    h.table->Sit(h.Human("alice"));
    h.table->Sit(h.Human("bob"));
    PlayOut(h, false);
    // A copy, so that each case starts from the unaltered log. Replaying it first shows that a
    // refusal below comes from the change made.
    const auto played = h.table->CurrentLog()->Entries();
    ASSERT_TRUE(ReplayRound(played).ok);
    const auto typed = [](const char* type) {
        return [type](const Json& e) { return e["type"] == type; };
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<Json>&)> tamper;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"ended the first time the deck ran out",
         [&](std::vector<Json>& e) {
             // Drops the entries from the first reshuffle up to deck_ran_out, leaving a log that
             // ends on the first empty deck. The rebuild count is set to 0 to agree with that, and
             // before the erase, which invalidates ranOut.
             const auto first = std::find_if(e.begin(), e.end(), typed("reshuffle"));
             const auto ranOut = std::find_if(e.begin(), e.end(), typed("deck_ran_out"));
             (*ranOut)["rebuilds"] = 0;
             e.erase(first, ranOut);
         },
         "after 0 rebuilds of the deck, not 3"},
        {"ended with a full deck",
         [&](std::vector<Json>& e) {
             const auto ranOut = std::find_if(e.begin(), e.end(), typed("deck_ran_out"));
             // Copied before the erase destroys it, then put back right after the first reshuffle,
             // when the deck has just been refilled with 79 cards.
             const Json ending = *ranOut;
             e.erase(ranOut);
             e.insert(std::find_if(e.begin(), e.end(), typed("reshuffle")) + 1, ending);
         },
         "with cards in the deck"},
        {"a deal that does not name the rule",
         [&](std::vector<Json>& e) { e.front().erase("deckRebuilds"); },
         "how often the deck may be rebuilt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto entries = played;
        c.tamper(entries);
        // Renumbers from 1 without gaps, so that removed or moved entries do not show up as a
        // break in the numbering.
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i]["seq"] = i + 1;
        const ReplayResult replay = ReplayRound(entries);
        EXPECT_FALSE(replay.ok);
        EXPECT_NE(replay.problem.find(c.problem), std::string::npos) << replay.problem;
    }
}

}  // namespace
}  // namespace corvanta::server
