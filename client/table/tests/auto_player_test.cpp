// The headless player's choices, made through the table screen against a scripted server.
#include "client/table/autoplay/auto_player.hpp"

#include "client/table/autoplay/auto_choices.hpp"
#include "client/table/tests/auto_play_fixture.hpp"

namespace corvanta::testing {
namespace {

// Follows one whole game: choosing a table, one turn, the result and leaving. Table c has the
// lowest bv, 50, but is the locked one, so b at 100 is expected rather than a at 500.
TEST_F(AutoPlay, JoinsTheCheapestOpenTableTakesAMeldingOpenCardLaysAndThrowsTheHighestLoose) {
    Push("TL",
         Json::array(
             {Json{{"_id", "a"}, {"bv", 500}, {"lvc", 1}, {"target", 100}, {"txt", "100 Points"}},
              Json{{"_id", "b"}, {"bv", 100}, {"lvc", 1}, {"target", 0}, {"txt", "Quick"}},
              Json{{"_id", "c"}, {"bv", 50}, {"lvc", 9}, {"target", 0}, {"txt", "Locked"}}}));
    StartPlayer(1);
    Step(1.0);
    ASSERT_EQ(LastRequest()["en"], "STAJ");
    EXPECT_EQ(LastRequest()["data"]["bv"], 100);
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1, 5000, "r1"}}, 2);
    // The nines already form a group, while 1-k-5 and 1-k-6 lack a third card, which the open
    // 1-k-7 supplies.
    const std::vector<std::string> hand = {"1-k-5",  "1-k-6",  "1-l-9", "1-c-9", "1-f-9",
                                           "2-k-2",  "1-l-12", "2-c-4", "1-f-1", "2-l-3",
                                           "1-c-13", "2-f-8",  "2-l-10"};
    Push("SDC", {{"round", 1},
                 {"throwCardPile", "1-k-7"},
                 {"s", Json::array({Json{{"si", 0}, {"cards", hand}},
                                    Json{{"si", 1}, {"cards", Hidden(13)}}})}});
    Step(3.0);
    Push("UTS", {{"nt", 0}, {"cc", 13}});
    Step(1.0);
    ASSERT_EQ(LastRequest()["en"], "PickFromThrownCard");
    // The test answers the pick itself, before Serve, because Serve skips requests already sent
    // and has no answer for this one.
    Push("PickFromThrownCard", {{"card", "1-k-7"}, {"si", 0}});
    const std::vector<std::string> moves = Serve(15);
    ASSERT_FALSE(moves.empty());
    // Both groups go down (the nines and the run the open card completed), and the ace, which
    // counts most and melds with nothing, is thrown.
    EXPECT_EQ(std::count_if(moves.begin(), moves.end(),
                            [](const std::string& m) { return m.rfind("meldSet", 0) == 0; }),
              2);
    EXPECT_EQ(moves.back(), "thowCardOnDack 1-f-1");
    // One pick, two melds and one discard make four.
    EXPECT_EQ(player->moves(), 4);

    Push("UTS", {{"nt", 1}, {"cc", 13}});
    // Both this message and the result below give 5300 chips, the figure the summary line must
    // report as chipsAfter.
    Push("updateUserChips", {{"chips", 5300}, {"inTable", 0}});
    Push("WD",
         {{"isVideo", false},
          {"pi", Json::array({Json{{"si", 0}, {"ui", {{"si", 0}, {"chips", 5300}}}, {"w", true}},
                              Json{{"si", 1}, {"ui", {{"si", 1}, {"chips", 4900}}}}})}});
    Step(0.1);
    // The summary is due as soon as the result arrives, before the player has left the table.
    ASSERT_EQ(lines.size(), 1u);
    const Json game = Json::parse(lines[0]);
    EXPECT_EQ(game["game"], 1);
    EXPECT_EQ(game["rounds"], 1);
    EXPECT_EQ(game["won"], true);
    EXPECT_EQ(game["chipsAfter"], 5300);
    EXPECT_EQ(game["moves"], 4);
    EXPECT_EQ(game["melds"], 2);
    EXPECT_EQ(game["hits"], 0);
    EXPECT_EQ(game["player"], kMe);
    // It gives up the seat through the result's "LOBBY" before it ends.
    EXPECT_EQ(exitCode, -1);
    // The time allows for the result to lead to the "LT" request. Sending it is not enough to
    // finish: exitCode must stay -1 until the server answers.
    Step(3.5);
    EXPECT_EQ(LastRequest()["en"], "LT");
    EXPECT_EQ(exitCode, -1);
    Push("LT", {{"uid", kMe}, {"si", 0}});
    Step(0.2);
    EXPECT_EQ(exitCode, 0);
}

// Uses the same hand as the test above with a different open card. 2-c-11 has no other eleven to
// join, and the nearest cards of its suit, the nine and the thirteen, leave gaps, so the deck is
// the better draw.
TEST_F(AutoPlay, TakesTheDeckWhenTheOpenCardAddsNothing) {
    OneTable();
    StartPlayer(1);
    Step(1.0);
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1, 5000, "r1"}}, 2);
    const std::vector<std::string> hand = {"1-k-5",  "1-k-6",  "1-l-9", "1-c-9", "1-f-9",
                                           "2-k-2",  "1-l-12", "2-c-4", "1-f-1", "2-l-3",
                                           "1-c-13", "2-f-8",  "2-l-10"};
    Push("SDC", {{"round", 1},
                 {"throwCardPile", "2-c-11"},
                 {"s", Json::array({Json{{"si", 0}, {"cards", hand}},
                                    Json{{"si", 1}, {"cards", Hidden(13)}}})}});
    Step(3.0);
    Push("UTS", {{"nt", 0}, {"cc", 13}});
    Step(1.0);
    EXPECT_EQ(LastRequest()["en"], "pickPileCard");
}

// One turn already drawn: the hand held, the melds on the table, and the card taken from the
// open pile this turn (empty when the card came from the deck).
struct TurnCase {
    // Becomes the test's name through the generator at the end of the list, so it must be unique
    // and hold only characters that are valid in a googletest name.
    const char* name;
    std::vector<std::string> hand;
    std::vector<std::vector<std::string>> table;
    std::string picked;
    // Written as Serve records them: the request code, then a meld's cards, or for a hit or a
    // joker swap the table meld and the place in it, counted from 0, and the card.
    std::vector<std::string> expected;  // the player's requests, in order
};

// The fixture already brings in the googletest base class, so only the parameter interface is
// added here.
class AutoPlayTurn : public AutoPlay, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(AutoPlayTurn, MakesTheExpectedMoves) {
    const TurnCase& c = GetParam();
    OneTable();
    StartPlayer(1);
    Step(1.0);
    // The player's seat is built separately because a card taken from the open pile needs two more
    // fields, which replace the status "PPC" by "PTC" and name the card. The seats then go in as
    // "pi" and the first argument of Snapshot stays empty.
    Json me = SeatEntry({kMe, "Me", 0, 5000, "-1", "PPC", c.hand});
    if (!c.picked.empty()) {
        me["rdStatus"] = "PTC";
        me["drawCard"] = c.picked;
    }
    Snapshot({}, 3, "RoundStarted",
             {{"pi", Json::array({me, SeatEntry({"p1", "Aarav", 1, 5000, "r1", "p", Hidden(10)}),
                                  SeatEntry({"p2", "Bella", 2, 5000, "r2", "p", Hidden(10)})})},
              {"tos", 0},
              {"Timer", 30},
              {"throwCardPile", {"2-l-7"}},
              {"meld", c.table}});
    // The whole list is compared, so an extra, missing or reordered request fails the case. Serve
    // returns at the discard, well before 20 seconds if the player is not stuck.
    EXPECT_EQ(Serve(20), c.expected);
}

// In these cases "hitCard 0@3" adds a card behind the three cards of the first table meld, "1@0"
// puts one in front of the second, and "jokerReplace 0@1" swaps out the joker in the middle of the
// first. With 2-c-9 just picked, laying the run 5, 6, 7 would leave only a card that may not be
// thrown back, so the run stays in hand and its 7 goes. With twelve cards, 1-l-6 would fit the
// table run but must not be sent.
INSTANTIATE_TEST_SUITE_P(
    Choices, AutoPlayTurn,
    ::testing::Values(
        TurnCase{"LaysTheFramedGroupAndThrowsTheHighestLooseCard",
                 {"1-k-5", "1-k-6", "1-k-7", "2-c-4", "1-f-12", "2-l-2", "1-c-9", "2-f-3"},
                 {},
                 "",
                 {"meldSet 1-k-5 1-k-6 1-k-7", "thowCardOnDack 1-f-12"}},
        TurnCase{"SortsFirstWhenOnlyASortedHandShowsTheRun",
                 {"1-k-7", "2-c-4", "1-k-5", "1-f-12", "1-k-6", "2-l-2", "1-c-9", "2-f-9"},
                 {},
                 "",
                 {"meldSet 1-k-5 1-k-6 1-k-7", "thowCardOnDack 1-f-12"}},
        TurnCase{"HitsATableRunAtItsEnd",
                 {"1-l-6", "2-c-4", "1-f-12", "2-k-2", "1-c-9", "2-f-3"},
                 {{"1-l-3", "1-l-4", "1-l-5"}},
                 "",
                 {"hitCard 0@3 1-l-6", "thowCardOnDack 1-f-12"}},
        TurnCase{"HitsATableRunAtItsStart",
                 {"1-l-5", "2-c-4", "1-f-12", "2-k-2", "1-c-9", "2-f-3"},
                 {{"1-c-2", "1-f-2", "1-l-2"}, {"1-l-6", "1-l-7", "1-l-8"}},
                 "",
                 // Highest first: the five goes before the run, then the two ends the trio.
                 {"hitCard 1@0 1-l-5", "hitCard 0@3 2-k-2", "thowCardOnDack 1-f-12"}},
        TurnCase{"TakesTheJokerAndNeverThrowsIt",
                 {"1-l-4", "2-c-4", "1-f-12", "2-k-2", "1-c-9", "2-f-3"},
                 {{"1-l-3", "1-j-0", "1-l-5"}},
                 "",
                 {"jokerReplace 0@1 1-l-4", "thowCardOnDack 1-f-12"}},
        TurnCase{"KeepsTheMeldWhenOnlyThePickedCardWouldStay",
                 {"1-k-5", "1-k-6", "1-k-7", "2-c-9"},
                 {},
                 "2-c-9",
                 {"thowCardOnDack 1-k-7"}},
        TurnCase{"LaysDownAndGoesOutWithTheLastCard",
                 {"1-c-9", "1-l-9", "1-f-9", "2-k-4"},
                 {},
                 "",
                 {"meldSet 1-l-9 1-c-9 1-f-9", "thowCardOnDack 2-k-4"}},
        TurnCase{"HitsNothingWithTwelveCards",
                 {"1-l-6", "2-c-4", "1-f-12", "2-k-2", "1-c-9", "2-f-3", "2-l-11", "1-k-13",
                  "2-c-8", "1-f-5", "2-k-10", "1-c-1"},
                 {{"1-l-3", "1-l-4", "1-l-5"}},
                 "",
                 {"thowCardOnDack 1-c-1"}}),
    [](const ::testing::TestParamInfo<TurnCase>& p) { return std::string(p.param.name); });

// The pure choices, each on a hand where the right answer is plain.
TEST(AutoChoices, DrawSortAndDiscard) {
    using autoplay::DiscardChoice;
    // The seven completes the run 5, 6, 7, while 2-l-12 in the next check joins nothing.
    EXPECT_TRUE(autoplay::TakesOpenCard({"1-k-5", "1-k-6", "2-c-9"}, "1-k-7"));
    EXPECT_FALSE(autoplay::TakesOpenCard({"1-k-5", "1-k-6", "2-c-9"}, "2-l-12"));
    EXPECT_FALSE(autoplay::TakesOpenCard({"1-k-5", "1-k-6", "2-c-9"}, "1-j-0"));  // never a joker

    // One sorter serves all three calls, and each expected count starts from a sort by value.
    HandSorter sorter;  // the next sort is by value
    // The run already lies side by side, so no press is needed.
    EXPECT_EQ(autoplay::SortPresses({"1-k-5", "1-k-6", "1-k-7", "2-c-1"}, sorter), 0);
    // The trio shows after the first sort (by value), the run only after the second (by suit).
    EXPECT_EQ(autoplay::SortPresses({"1-k-9", "2-c-4", "1-l-9", "1-f-9"}, sorter), 1);
    // By value the other sixes stand between 2-k-6 and 1-k-7; by suit the four k cards line up as
    // 4, 5, 6, 7.
    EXPECT_EQ(autoplay::SortPresses({"1-k-5", "2-k-6", "1-l-6", "1-k-7", "2-k-4", "1-c-6"}, sorter),
              2);

    // Laying the run leaves 2-c-9 to throw. The next check fails because that nine was picked this
    // turn, and the last because nothing would be left at all.
    EXPECT_TRUE(autoplay::KeepsADiscard({"1-k-5", "1-k-6", "1-k-7", "2-c-9"},
                                        {"1-k-5", "1-k-6", "1-k-7"}, ""));
    EXPECT_FALSE(autoplay::KeepsADiscard({"1-k-5", "1-k-6", "1-k-7", "2-c-9"},
                                         {"1-k-5", "1-k-6", "1-k-7"}, "2-c-9"));
    EXPECT_FALSE(
        autoplay::KeepsADiscard({"1-k-5", "1-k-6", "1-k-7"}, {"1-k-5", "1-k-6", "1-k-7"}, ""));

    // Builds a hand with its groups already set, where 0 marks a loose card. The codes must be
    // valid, since MakeCard returns null for a malformed one and the next line dereferences it.
    auto hand = [](std::vector<std::pair<std::string, int>> cards) {
        CardList list;
        for (const auto& [code, group] : cards) {
            list.push_back(MakeCard(code));
            list.back()->GROUP_N0 = group;
        }
        return list;
    };
    // The loose ace goes before the loose nine although its value is 1, and the grouped king is
    // spared.
    EXPECT_EQ(DiscardChoice(hand({{"1-k-13", 1}, {"2-c-1", 0}, {"1-f-9", 0}}), ""), "2-c-1");
    // With the ace just picked, the nine is the highest loose card that may go.
    EXPECT_EQ(DiscardChoice(hand({{"1-k-13", 1}, {"2-c-1", 0}, {"1-f-9", 0}}), "2-c-1"), "1-f-9");
    // When the only loose card is a joker, breaking up a group is preferred, starting with its
    // highest card.
    EXPECT_EQ(DiscardChoice(hand({{"1-k-13", 1}, {"1-k-12", 1}, {"1-j-0", 0}}), ""), "1-k-13");
    // A joker goes only as a last resort, here because the other card is the one just picked.
    EXPECT_EQ(DiscardChoice(hand({{"1-j-0", 0}, {"2-c-5", 0}}), "2-c-5"), "1-j-0");
    // With nothing but the picked card there is no legal discard, hence no value.
    EXPECT_EQ(DiscardChoice(hand({{"2-c-5", 0}}), "2-c-5"), std::nullopt);

    // Loose cards only, highest first, no joker; the picked card may go on the table.
    EXPECT_EQ(
        autoplay::HitCandidates(
            hand({{"1-k-3", 0}, {"1-l-5", 1}, {"1-j-0", 0}, {"2-c-12", 0}, {"2-f-9", 0}}), "2-f-9"),
        (std::vector<std::string>{"2-c-12", "2-f-9", "1-k-3"}));
    // A hit that would leave only the picked card is no candidate.
    EXPECT_EQ(autoplay::HitCandidates(hand({{"1-k-3", 0}, {"2-f-9", 0}}), "2-f-9"),
              (std::vector<std::string>{"2-f-9"}));
}

TEST_F(AutoPlay, GivesUpWithAReasonWhenNothingHappensForTwoTurnLengths) {
    StartPlayer(1);  // no table list ever arrives
    // The player must still be waiting after 60 seconds, so together with the next step this
    // places the limit between 60 and 65.
    Step(60);
    EXPECT_EQ(exitCode, -1);
    Step(5);
    EXPECT_EQ(exitCode, 3);
    EXPECT_NE(reason.find("stuck"), std::string::npos);
}

}  // namespace
}  // namespace corvanta::testing
