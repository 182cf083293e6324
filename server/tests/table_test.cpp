/*
 * Plays whole games on a Table through the harness and compares the messages, ledger, round state
 * and log with the rules. Players sit down, RunUntil advances the virtual clock until an awaited
 * message or outcome appears, and moves are then sent directly. Moves act at once, while time-outs
 * and robot turns need the clock to advance. Who starts is not assumed: tests that move for a
 * person read the turn from the latest UTS message, and cards come from the messages that player
 * received.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "server/core/router.hpp"
#include "table_fixture.hpp"

namespace corvanta::server {
namespace {

using testing::TableHarness;

// Each seat pays the 500 boot, so a four-seat pot holds 2000 and a two-seat pot 1000; the id makes
// the pot's ledger account table:t1. A target of 0 is settled by its first round, a higher one by
// points.
TableSpec Spec(int target, int seats = 4) {
    TableSpec spec;
    spec.id = "t1";
    spec.bootValue = 500;
    spec.target = target;
    spec.seats = seats;
    spec.label = target == 0 ? "Quick" : std::to_string(target) + " Points";
    return spec;
}

TEST(TableTest, FourRobotsPlayAGameToTheTargetAndTheWinnerTakesThePot) {
    TableHarness h(Spec(100));
    for (int i = 0; i < 4; ++i) h.table->Sit(h.Robot());
    // Taken once the four robots are credited, 40000 chips together, so that boots and payout
    // merely move chips about.
    const std::int64_t before = h.Circulation();
    ASSERT_TRUE(h.RunUntil([&] { return !h.outcomes.empty(); }));
    const GameOutcome& outcome = h.outcomes.front();
    EXPECT_EQ(outcome.pot, 2000);
    // Counted over the whole list, so that a second winner would fail. The winner ends on 10000 -
    // 500 + 2000 = 11500.
    int winners = 0;
    for (const auto& player : outcome.players) {
        if (!player.won) continue;
        ++winners;
        EXPECT_GE(player.points, 100);
        EXPECT_EQ(h.ledger.Balance(player.account), 10000 - 500 + 2000);
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(h.Circulation(), before);
    EXPECT_EQ(h.ledger.PotBalance("table:t1"), 0);
    // The log commits to the shoe it later reveals.
    const auto& entries = h.table->CurrentLog()->Entries();
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries.front()["type"], "deal");
    const auto reveal = std::find_if(entries.begin(), entries.end(),
                                     [](const auto& e) { return e["type"] == "reveal"; });
    ASSERT_NE(reveal, entries.end());
    std::vector<Card> shoe;
    for (const auto& code : (*reveal)["shoe"])
        shoe.push_back(ParseCard(code.get<std::string>()).value());
    EXPECT_EQ(ShoeCommitment((*reveal)["salt"], shoe), entries.front()["commitment"]);
}

// A player who draws from the deck on every turn of hers and throws the card she has held longest,
// until the game ends. Her hand keeps turning over so that no card the robot needs to go out stays
// out of play for ever. Each look reads only the messages that came since the last one: a long
// game sends thousands, and rescanning them all made it quadratic.
void PlayDrawAndThrowUntilTheGameEnds(TableHarness& h, const std::string& account) {
    const int seat = h.table->SeatOf(account);
    // The reference stays valid as the inbox grows or other accounts join the map. Messages are
    // read by index because appending may move them in memory.
    const std::vector<nlohmann::json>& inbox = h.inbox[account];
    // read is the next unread message; myTurns counts the turns given to her and turnsPlayed those
    // she has dealt with.
    std::size_t read = 0, myTurns = 0, turnsPlayed = 0;
    bool over = false;
    std::deque<std::string> hand;  // oldest first
    // Brings the hand and counters up to date from the new messages and returns true when the game
    // is over or she has a turn not yet played. RunUntil takes this function by value, but the
    // reference captures keep the state shared.
    auto look = [&] {
        for (; read < inbox.size(); ++read) {
            const nlohmann::json& message = inbox[read];
            const std::string code = message.value("en", "");
            const nlohmann::json data = message.value("data", nlohmann::json::object());
            if (message.value("status", "") != "success" || !data.is_object()) continue;
            if (code == "WD") over = true;
            if (code == "UTS" && data.value("nt", -1) == seat) ++myTurns;
            if (code == "pickPileCard" && data.value("si", -1) == seat)
                hand.push_back(data["card"]);
            if (code == "thowCardOnDack" && data.value("si", -1) == seat) {
                const auto thrown = std::find(hand.begin(), hand.end(), data.value("card", ""));
                if (thrown != hand.end()) hand.erase(thrown);
            }
            // A new deal replaces the hand outright, since cards left from the last round are
            // gone.
            if (code == "SDC") {
                for (const auto& dealt : data["s"]) {
                    if (dealt["si"] != seat) continue;
                    hand.clear();
                    for (const auto& card : dealt["cards"]) hand.push_back(card);
                }
            }
        }
        return over || myTurns > turnsPlayed;
    };
    while (!over) {
        ASSERT_TRUE(h.RunUntil(look));
        if (over) break;
        // Set before moving, so that look reports a turn again only after a later UTS names her
        // seat.
        turnsPlayed = myTurns;
        // A round nobody can go out of (the robot down to one card that no meld on the table
        // takes) ends once the deck runs out for good; should that break, fail here rather than
        // play on for ever.
        ASSERT_LT(turnsPlayed, 3000u) << "the round never ended";
        h.table->Move(account, "pickPileCard", nlohmann::json::object());
        // Puts the drawn card at the back before the front one is thrown. The hand goes from 13 to
        // 14 and back, so a drawn card is thrown 13 turns later unless a new deal comes first.
        look();
        if (!hand.empty()) h.table->Move(account, "thowCardOnDack", {{"card", hand.front()}});
        look();
    }
}

TEST(TableTest, EachDealCommitsToItsShoeAndEachResultRevealsTheShoeAndSalt) {
    for (const int target : {0, 300}) {  // a game result at once; round results before it
        SCOPED_TRACE(target);
        TableHarness h(Spec(target, 2));
        h.table->Sit(h.Human("alice"));
        h.table->Sit(h.Robot());
        // A failed ASSERT in the helper returns from the helper alone; this wrapper stops the test
        // too, before it reads the results of an unfinished game.
        ASSERT_NO_FATAL_FAILURE(PlayDrawAndThrowUntilTheGameEnds(h, "alice"));
        const auto deals = h.Received("alice", "SDC");
        auto results = h.Received("alice", "roundResult");
        // The final round is reported by WD in place of roundResult, so adding it last lines
        // result i up with deal i.
        results.push_back(h.Received("alice", "WD").front());
        ASSERT_EQ(deals.size(), results.size());
        if (target > 0) {
            EXPECT_GT(deals.size(), 1u);
        }
        std::set<std::string> commitments;
        for (std::size_t i = 0; i < deals.size(); ++i) {
            const auto& deal = deals[i]["data"];
            const auto& reveal = results[i]["data"]["shoeReveal"];
            std::vector<Card> shoe;
            for (const auto& code : reveal["shoe"])
                shoe.push_back(ParseCard(code.get<std::string>()).value());
            ASSERT_EQ(shoe.size(), 106u);
            EXPECT_EQ(ShoeCommitment(reveal["salt"], shoe), deal["shoeCommitment"]);
            commitments.insert(deal["shoeCommitment"].get<std::string>());
            // The shoe deals from its front, a card to each seat in turn, then the open card.
            const std::size_t seats = deal["s"].size();
            for (std::size_t k = 0; k < seats; ++k) {
                // The other seat's cards come masked, so alice's own are compared. With two seats,
                // card c of entry k is shoe[2c + k], for example shoe[5] for c = 2 and k = 1, and
                // the open card is shoe[26].
                if (deal["s"][k]["si"] != h.table->SeatOf("alice")) continue;
                for (std::size_t c = 0; c < 13; ++c)
                    EXPECT_EQ(deal["s"][k]["cards"][c], reveal["shoe"][c * seats + k]);
            }
            EXPECT_EQ(deal["throwCardPile"], reveal["shoe"][13 * seats]);
        }
        EXPECT_EQ(commitments.size(), deals.size());  // a fresh shoe and salt every round
    }
}

// Alice sits down and sends nothing, so the clock alone drives her time-outs; the third hands her
// seat over and releases her account.
TEST(TableTest, SilentPlayerTimesOutThreeTimesAndAComputerTakesTheSeat) {
    TableHarness h(Spec(0, 2));
    h.table->Sit(h.Human("alice"));
    h.table->Sit(h.Robot());
    ASSERT_TRUE(h.RunUntil([&] { return !h.Received("alice", "LT").empty(); }));
    const auto timeouts = h.Received("alice", "TUT");
    ASSERT_EQ(timeouts.size(), 3u);
    for (std::size_t i = 0; i < timeouts.size(); ++i) {
        EXPECT_EQ(timeouts[i]["data"]["TimeOutCount"], static_cast<int>(i) + 1);
        EXPECT_EQ(timeouts[i]["data"]["tctth"], "");  // never drew, so nothing was thrown for her
        EXPECT_FALSE(timeouts[i]["data"].contains("ctth"));
    }
    const auto left = h.Received("alice", "LT").front()["data"];
    EXPECT_EQ(left["uid"], "alice");
    EXPECT_EQ(left["isComputer"], 1);
    EXPECT_FALSE(h.table->Seats("alice"));
    EXPECT_EQ(h.released, std::vector<std::string>{"alice"});
}

TEST(TableTest, TimeOutAfterADrawThrowsTheDrawnCardOrReturnsTheOpenCard) {
    for (const bool fromOpen : {false, true}) {
        TableHarness h(Spec(0, 2));
        h.table->Sit(h.Human("alice"));
        h.table->Sit(h.Robot());
        // The robot may have the first turn, so this waits until the newest UTS names alice; a
        // draw out of turn would be refused.
        ASSERT_TRUE(h.RunUntil([&] {
            const auto turns = h.Received("alice", "UTS");
            return !turns.empty() && turns.back()["data"]["nt"] == h.table->SeatOf("alice");
        }));
        const std::string code = fromOpen ? "PickFromThrownCard" : "pickPileCard";
        h.table->Move("alice", code, nlohmann::json::object());
        const std::string drawn = h.Received("alice", code).back()["data"]["card"];
        ASSERT_EQ(drawn.size() >= 5, true);
        // Waits for one more time-out than there already is, so that an earlier message cannot be
        // taken for this one.
        const std::size_t before = h.Received("alice", "TUT").size();
        ASSERT_TRUE(h.RunUntil([&] { return h.Received("alice", "TUT").size() > before; }));
        const auto data = h.Received("alice", "TUT").back()["data"];
        // A card from the deck is thrown and named in ctth; one taken from the open pile goes back
        // and is named in tctth. Either way the hand returns to 13.
        if (fromOpen) {
            EXPECT_EQ(data["tctth"], drawn);
        } else {
            EXPECT_EQ(data["ctth"], drawn);
        }
        EXPECT_EQ(h.table->CurrentRound()->Hand(h.table->SeatOf("alice")).size(), 13u);
    }
}

TEST(TableTest, OthersSeeDrawsButNotTheCardsAndSnapshotsHideOtherHands) {
    TableHarness h(Spec(0, 2));
    h.table->Sit(h.Human("alice"));
    h.table->Sit(h.Human("bob"));
    ASSERT_TRUE(h.RunUntil([&] { return !h.Received("alice", "UTS").empty(); }));
    const auto deal = h.Received("bob", "SDC").front()["data"];
    const int bobSeat = h.table->SeatOf("bob");
    // Checks both directions at once: bob's own seat must show real codes and the other seat the
    // masked 0-j-0.
    for (const auto& seat : deal["s"]) {
        const std::string first = seat["cards"][0];
        EXPECT_EQ(first == "0-j-0", seat["si"] != bobSeat);
    }
    const int turn = h.Received("alice", "UTS").back()["data"]["nt"];
    const std::string mover = turn == bobSeat ? "bob" : "alice";
    const std::string watcher = mover == "bob" ? "alice" : "bob";
    EXPECT_THROW(h.table->Move(watcher, "pickPileCard", {}), RequestRefused);
    h.table->Move(mover, "pickPileCard", {});
    EXPECT_NE(h.Received(mover, "pickPileCard").back()["data"]["card"], "");
    // A deck draw stays hidden from the others as every hidden card does.
    EXPECT_EQ(h.Received(watcher, "pickPileCard").back()["data"]["card"], "0-j-0");
    // A rejoin snapshot gives the mover's own hand, the turn already drawn, and hides the other
    // hand.
    h.table->SendSnapshot(mover);
    const auto snapshot = h.Received(mover, "GT").back()["data"];
    EXPECT_EQ(snapshot["tst"], "RoundStarted");
    EXPECT_EQ(snapshot["tos"], turn);
    for (const auto& entry : snapshot["pi"]) {
        const bool own = entry["_id"] == mover;
        // Entries keep the true hand size, 14 for the mover after the draw and 13 for the other,
        // so a masked hand still shows its count.
        const auto& hand = h.table->CurrentRound()->Hand(entry["si"]);
        ASSERT_EQ(entry["cards"].size(), hand.size());
        if (own) {
            EXPECT_EQ(entry["s"], "PPC");
            EXPECT_EQ(entry["cards"], nlohmann::json(Codes(hand)));
        } else {
            EXPECT_EQ(entry["cards"][0], "0-j-0");
        }
    }
    EXPECT_EQ(snapshot["pickCardPile"].size(), h.table->CurrentRound()->Deck().size());
    EXPECT_EQ(snapshot["potValue"], 1000);
}

TEST(TableTest, BadMovesAreRefusedWithoutChangingTheRound) {
    TableHarness h(Spec(0, 2));
    h.table->Sit(h.Human("alice"));
    h.table->Sit(h.Human("bob"));
    ASSERT_TRUE(h.RunUntil([&] { return !h.Received("alice", "UTS").empty(); }));
    const int turn = h.Received("alice", "UTS").back()["data"]["nt"];
    const std::string mover = turn == h.table->SeatOf("bob") ? "bob" : "alice";
    // A copy, since a reference would follow changes to the hand and make the comparison at the
    // end pass regardless.
    const auto handBefore = h.table->CurrentRound()->Hand(turn);
    // A code that does not parse, a number where text belongs, and no card at all. Each has to
    // surface as RequestRefused, not as a parse or JSON type error.
    const nlohmann::json bad[] = {
        {{"card", "9-z-99"}},
        {{"card", 7}},
        nlohmann::json::object(),
    };
    for (const auto& data : bad)
        EXPECT_THROW(h.table->Move(mover, "thowCardOnDack", data), RequestRefused);
    EXPECT_THROW(h.table->Move(mover, "meldSet", {{"meld", "1-k-1"}}), RequestRefused);
    EXPECT_THROW(
        h.table->Move(mover, "hitCard", {{"index1", -1}, {"index2", 0}, {"card", "1-k-1"}}),
        RequestRefused);
    EXPECT_THROW(h.table->Move(mover, "somethingElse", {}), RequestRefused);
    EXPECT_THROW(h.table->Move("stranger", "pickPileCard", {}), RequestRefused);
    // Nothing was drawn before the refused moves, so the hand and the Drawn flag must be as at the
    // start of the turn.
    EXPECT_EQ(h.table->CurrentRound()->Hand(turn), handBefore);
    EXPECT_FALSE(h.table->CurrentRound()->Drawn());
}

TEST(TableTest, LeavingMidGameHandsTheSeatToAComputerAndLeavesTheStakeInThePot) {
    TableHarness h(Spec(0, 3));
    h.table->Sit(h.Human("alice"));
    h.table->Sit(h.Human("bob"));
    h.table->Sit(h.Robot());
    ASSERT_TRUE(h.RunUntil([&] { return !h.Received("alice", "UTS").empty(); }));
    EXPECT_EQ(h.ledger.Balance("alice"), 9500);
    h.table->Leave("alice");
    const auto left = h.Received("bob", "LT").back()["data"];
    EXPECT_EQ(left["uid"], "alice");
    EXPECT_EQ(left["isComputer"], 1);
    // The last person leaving takes no fee back: the computer players finish the game for its
    // winner.
    h.table->Leave("bob");
    // With both people gone the table stays open, and running the clock lets the three computer
    // players finish the game.
    EXPECT_NE(h.table->CurrentPhase(), Table::Phase::Closed);
    EXPECT_EQ(h.ledger.Balance("alice"), 9500);
    EXPECT_EQ(h.ledger.Balance("bob"), 9500);
    ASSERT_TRUE(h.RunUntil([&] { return h.table->CurrentPhase() == Table::Phase::Closed; }));
    ASSERT_EQ(h.outcomes.size(), 1u);
    EXPECT_EQ(h.ledger.PotBalance("table:t1"), 0);
    EXPECT_EQ(h.Circulation(), h.Created());
    for (const char* account : {"alice", "bob"}) {
        // rfind with start 0 returns 0 just when the reason begins with refund, so this rejects
        // refunds whatever text follows the word.
        for (const auto& entry : h.ledger.Entries(account))
            EXPECT_NE(entry.reason.rfind("refund", 0), 0u) << entry.reason;
    }
}

TEST(TableTest, ChipsInCirculationChangeOnlyByCreditsOverManyGames) {
    TableHarness h(Spec(0, 4));
    for (int i = 0; i < 4; ++i) h.table->Sit(h.Robot(2000));
    int reshuffles = 0;
    // Robot-only tables close after their game; reopen a fresh one for each game.
    for (int game = 0; game < 12; ++game) {
        // Outcomes pile up in one list over the tables, so game 0 waits for one entry, game 1 for
        // two and so on.
        ASSERT_TRUE(h.RunUntil([&] { return h.outcomes.size() > static_cast<std::size_t>(game); }));
        EXPECT_EQ(h.Circulation(), h.Created());
        for (const auto& entry : h.table->CurrentLog()->Entries())
            reshuffles += entry["type"] == "reshuffle";
        TableSpec spec = Spec(0, 4);
        // Gives the tables after t1 the ids t2 to t13, and so pot accounts of their own in the
        // shared ledger.
        spec.id = "t" + std::to_string(game + 2);
        // Built here because the harness makes a single table. Messages are dropped, and outcomes
        // go to the same list that the loop counts.
        TableServices services{h.timers,
                               h.ledger,
                               [](const std::string&, const nlohmann::json&) {},
                               nullptr,
                               [&](const GameOutcome& o) { h.outcomes.push_back(o); },
                               nullptr,
                               "",
                               TableHarness::FastTimings(),
                               nullptr};
        // Clock, timers and ledger carry over to the new table, so chip totals build up over the
        // games: four new robots add 4 * 2000 = 8000 each time.
        h.table = std::make_unique<Table>(spec, services);
        for (int i = 0; i < 4; ++i) h.table->Sit(h.Robot(2000));
    }
    // The last table has its robots seated, but the clock has not moved since, so no boot is in
    // its pot yet.
    EXPECT_EQ(h.ledger.SumOfPots(), 0);
    RecordProperty("reshuffles", reshuffles);
}

}  // namespace
}  // namespace corvanta::server

namespace corvanta::server {
namespace {

// One player discards what they draw, the other lets the timer throw it: the deck runs out
// and the message that empties it carries the reshuffle.
TEST(TableReshuffleTest, EmptyDeckIsRebuiltFromTheOpenPileOnDiscardAndTimeOut) {
    TableTimings timings = testing::TableHarness::FastTimings();
    // Bob times out on each of his turns, some 39 or 40 of the 79 draws. With the default, a
    // silent player loses the seat at the third time-out, long before the deck is empty.
    timings.lives = 1000;
    testing::TableHarness h(Spec(0, 2), timings);
    h.table->Sit(h.Human("alice"));
    h.table->Sit(h.Human("bob"));
    ASSERT_TRUE(h.RunUntil([&] { return !h.Received("alice", "UTS").empty(); }));
    nlohmann::json reshuffle;
    // The deck of a two-seat game empties after 79 draws, so 200 turns leave ample room, and the
    // bound ends the loop if no rebuild comes.
    for (int turn = 0; turn < 200 && reshuffle.is_null(); ++turn) {
        const int seat = h.Received("alice", "UTS").back()["data"]["nt"];
        const std::string player = seat == h.table->SeatOf("alice") ? "alice" : "bob";
        h.table->Move(player, "pickPileCard", {});
        const std::string card = h.Received(player, "pickPileCard").back()["data"]["card"];
        // Counted before the throw. On the 79th turn the pile holds the first open card and 78
        // throws, 79 cards, which become the new deck while this turn's throw stays behind as the
        // open pile.
        const std::size_t pile = h.table->CurrentRound()->OpenPile().size();
        nlohmann::json last;
        if (player == "alice") {
            h.table->Move(player, "thowCardOnDack", {{"card", card}});
            // Read from the other player's inbox, as bob's time-out is from alice's below, so the
            // reshuffle is shown to reach the one who did not throw.
            last = h.Received("bob", "thowCardOnDack").back()["data"];
        } else {
            const std::size_t before = h.Received("alice", "TUT").size();
            ASSERT_TRUE(h.RunUntil([&] { return h.Received("alice", "TUT").size() > before; }));
            last = h.Received("alice", "TUT").back()["data"];
            EXPECT_EQ(last["ctth"], card);
        }
        if (last.contains("newPickPile")) {
            EXPECT_EQ(last["pickCardPileCount"],
                      pile);  // the pile held `pile` cards before this one
            EXPECT_EQ(h.table->CurrentRound()->Deck().size(), pile);
            EXPECT_EQ(h.table->CurrentRound()->OpenPile(),
                      std::vector<Card>{ParseCard(card).value()});
            reshuffle = last;
        }
    }
    ASSERT_FALSE(reshuffle.is_null());
    const auto& entries = h.table->CurrentLog()->Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& e) { return e["type"] == "reshuffle"; }),
              1);
}

}  // namespace
}  // namespace corvanta::server
