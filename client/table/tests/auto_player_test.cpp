// The headless player's choices, made through the table screen against a scripted server.
#include "client/table/autoplay/auto_player.hpp"

#include "client/table/tests/table_fixture.hpp"
#include "engine/core/node.hpp"

namespace corvanta::testing {
namespace {

class AutoPlay : public TableFixture {
  protected:
    void StartPlayer(int games) {
        AutoPlayer::Options options;
        options.games = games;
        options.out = [this](const std::string& line) { lines.push_back(line); };
        options.finished = [this](int code, const std::string& why) {
            exitCode = code;
            reason = why;
        };
        player = &engine.root().AddChild("AutoPlayer").AddComponent<AutoPlayer>(std::move(options));
    }

    std::vector<std::string> lines;
    int exitCode = -1;
    std::string reason;
    AutoPlayer* player = nullptr;
};

TEST_F(AutoPlay, JoinsTheCheapestOpenTableTakesAMeldingOpenCardAndThrowsTheHighestLoose) {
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
    const std::vector<std::string> hand = {"1-k-5",  "1-k-6",  "1-l-9", "1-c-9", "1-f-9",
                                           "2-k-2",  "1-l-12", "2-c-4", "1-f-1", "2-l-3",
                                           "1-c-13", "2-f-8",  "2-l-10"};
    Push("SDC",
         {{"round", 1},
          {"throwCardPile", "1-k-7"},
          {"s", Json::array({Json{{"si", 0}, {"cards", hand}},
                             Json{{"si", 1}, {"cards", std::vector<std::string>(13, "0-j-0")}}})}});
    Step(3.0);
    Push("UTS", {{"nt", 0}, {"cc", 13}});
    Step(1.0);
    ASSERT_EQ(LastRequest()["en"], "PickFromThrownCard");
    Push("PickFromThrownCard", {{"card", "1-k-7"}, {"si", 0}});
    Step(2.5);
    ASSERT_EQ(LastRequest()["en"], "thowCardOnDack");
    EXPECT_EQ(LastRequest()["data"]["card"],
              "1-f-1");  // the ace counts most and melds with nothing
    EXPECT_EQ(player->moves(), 2);

    Push("UTS", {{"nt", 1}, {"cc", 13}});
    Push("updateUserChips", {{"chips", 5300}, {"inTable", 0}});
    Push("WD",
         {{"isVideo", false},
          {"pi", Json::array({Json{{"si", 0}, {"ui", {{"si", 0}, {"chips", 5300}}}, {"w", true}},
                              Json{{"si", 1}, {"ui", {{"si", 1}, {"chips", 4900}}}}})}});
    Step(0.1);
    ASSERT_EQ(lines.size(), 1u);
    const Json game = Json::parse(lines[0]);
    EXPECT_EQ(game["game"], 1);
    EXPECT_EQ(game["rounds"], 1);
    EXPECT_EQ(game["won"], true);
    EXPECT_EQ(game["chipsAfter"], 5300);
    EXPECT_EQ(game["moves"], 2);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(AutoPlay, TakesTheDeckWhenTheOpenCardAddsNothing) {
    Push("TL", Json::array(
                   {Json{{"_id", "b"}, {"bv", 100}, {"lvc", 1}, {"target", 0}, {"txt", "Quick"}}}));
    StartPlayer(1);
    Step(1.0);
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1, 5000, "r1"}}, 2);
    const std::vector<std::string> hand = {"1-k-5",  "1-k-6",  "1-l-9", "1-c-9", "1-f-9",
                                           "2-k-2",  "1-l-12", "2-c-4", "1-f-1", "2-l-3",
                                           "1-c-13", "2-f-8",  "2-l-10"};
    Push("SDC",
         {{"round", 1},
          {"throwCardPile", "2-c-11"},
          {"s", Json::array({Json{{"si", 0}, {"cards", hand}},
                             Json{{"si", 1}, {"cards", std::vector<std::string>(13, "0-j-0")}}})}});
    Step(3.0);
    Push("UTS", {{"nt", 0}, {"cc", 13}});
    Step(1.0);
    EXPECT_EQ(LastRequest()["en"], "pickPileCard");
}

TEST_F(AutoPlay, GivesUpWithAReasonWhenNothingHappensForTwoTurnLengths) {
    StartPlayer(1);  // no table list ever arrives
    Step(60);
    EXPECT_EQ(exitCode, -1);
    Step(5);
    EXPECT_EQ(exitCode, 3);
    EXPECT_NE(reason.find("stuck"), std::string::npos);
}

}  // namespace
}  // namespace corvanta::testing
