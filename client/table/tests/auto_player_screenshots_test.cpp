// A headless player's turn (laying a meld into two bands of melds, then hitting) and the
// shuffle mark in both verdicts with its details, each picture matched with its reference.
#include <algorithm>
#include <random>

#include "cards/shoe.hpp"
#include "client/table/result/result_ui.hpp"
#include "client/table/screen/shuffle_mark.hpp"
#include "client/table/tests/auto_play_fixture.hpp"
#include "client/testing/pictures/screenshots.hpp"

namespace corvanta::testing {
namespace {

class AutoPlayScreenshots : public AutoPlay {
  protected:
    void Shoot(const std::string& name) { EXPECT_TRUE(ShootAndCompare(graphics, name)); }
    // Steps until the player sends `code`, answers it as the server would and lets the cards
    // fly for `settle` seconds (the player moves on about 0.7 s after an answer).
    void AnswerNext(const std::string& code, double settle = 0.8) {
        for (int i = 0; i < 200 && LastRequest().value("en", "") != code; ++i) Step(0.1);
        const Json request = LastRequest();
        ASSERT_EQ(request.value("en", ""), code);
        Json answer = request["data"];
        answer["si"] = 0;
        Push(code, answer);
        Step(settle);
    }
};

TEST_F(AutoPlayScreenshots, AHeadlessTurnLaysIntoTwoBandsAndHits) {
    OneTable();
    StartPlayer(1);
    Step(1.0);
    const Json melds =
        Json::array({Json{"1-k-3", "1-k-4", "1-k-5"}, Json{"2-l-9", "2-c-9", "2-f-9"},
                     Json{"1-c-10", "1-c-11", "1-c-12", "1-c-13"}, Json{"2-f-2", "2-j-0", "2-f-4"},
                     Json{"1-l-1", "1-c-1", "2-k-1"}, Json{"2-k-6", "2-k-7", "2-k-8", "2-k-9"},
                     Json{"1-f-5", "1-f-6", "1-f-7"}});
    Snapshot({{kMe,
               "Me",
               0,
               5000,
               "3",
               "PPC",
               {"1-c-9", "1-l-9", "1-f-9", "2-c-4", "1-l-12", "2-l-7", "1-k-6", "2-f-8", "1-c-2"}},
              {"p1", "Aarav", 1, 6250, "r1", "p", Hidden(4)},
              {"p2", "Bella", 2, 7500, "r2", "p", Hidden(6)}},
             3, "RoundStarted",
             // The deck holds what the hands, the melds and the open card leave of the 106.
             {{"tos", 0},
              {"Timer", 30},
              {"throwCardPile", {"2-l-11"}},
              {"pickCardPile", Hidden(63)},
              {"meld", melds}});
    AnswerNext("meldSet");
    Shoot("autoplay-meld-laid");
    AnswerNext("hitCard");
    AnswerNext("hitCard", 0.55);
    Shoot("autoplay-hits");
    for (int i = 0; i < 50 && LastRequest().value("en", "") != "thowCardOnDack"; ++i) Step(0.1);
    EXPECT_EQ(LastRequest()["data"]["card"], "1-l-12");
    Step(0.8);
    Shoot("autoplay-discarded");
}

// The mark where a player meets it: on the game result after a round it saw dealt, with the
// reveal honest or with two cards of the shoe swapped; then its details after a tap.
TEST_F(AutoPlayScreenshots, TheShuffleMarkOnTheResultVerifiedAndFailedWithItsDetails) {
    Snapshot(
        {{kMe, "Me", 0, 5000, "3"}, {"p1", "Aarav", 1, 5000, "r1"}, {"p2", "Bella", 2, 5000, "r2"}},
        3);
    const std::string salt = "9d41c07be2a6f358";
    for (const bool honest : {true, false}) {
        std::vector<std::string> shoe;
        for (const cards::CardCode& card : cards::Shoe()) shoe.push_back(cards::Format(card));
        std::mt19937 random(honest ? 3 : 4);
        std::shuffle(shoe.begin(), shoe.end(), random);
        std::vector<std::string> mine;
        for (std::size_t c = 0; c < 13; ++c) mine.push_back(shoe[c * 3]);
        Push("SDC", {{"round", 1},
                     {"throwCardPile", shoe[39]},
                     {"shoeCommitment", ShoeCommitment(salt, shoe)},
                     {"s", Json::array({Json{{"si", 0}, {"cards", mine}},
                                        Json{{"si", 1}, {"cards", Hidden(13)}},
                                        Json{{"si", 2}, {"cards", Hidden(13)}}})}});
        Step(3.0);
        if (!honest) std::swap(shoe[70], shoe[71]);
        auto entry = [](int si, int ps, std::vector<std::string> cards, double winChips) {
            Json e = {{"si", si},      {"ui", {{"si", si}, {"chips", 5000 + winChips}}},
                      {"s", "p"},      {"inRound", ""},
                      {"ps", ps},      {"points", winChips > 0 ? 45 : 0},
                      {"dw", ps},      {"winChips", winChips},
                      {"cards", cards}};
            if (winChips > 0) e["w"] = 1;
            return e;
        };
        Push("WD", {{"isVideo", false},
                    {"pi", Json::array({entry(0, 0, {}, 300),
                                        entry(1, 25, {"1-k-9", "2-k-10", "1-c-1"}, 0),
                                        entry(2, 20, {"2-l-4", "1-l-5"}, 0)})},
                    {"shoeReveal", {{"salt", salt}, {"shoe", shoe}}}});
        Step(3.5);
        ResultUI* screen = ResultUI::Inst().get();
        ASSERT_NE(screen, nullptr);
        ShuffleMark* mark = screen->shuffleMark();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->caption(), honest ? ShuffleMark::kVerified : ShuffleMark::kFailed);
        const std::string name = honest ? "shuffle-mark-verified" : "shuffle-mark-failed";
        Shoot(name);
        const engine::Vec3 at = mark->node().position();
        const engine::gfx::Point pixel{at.x + 640, 360 - at.y};
        graphics.input().PointerDown(pixel);
        Step(0.04);
        graphics.input().PointerUp(pixel);
        Step(0.2);
        ASSERT_NE(mark->details(), nullptr);
        Shoot(name + "-details");
        screen->CloseScreen();
        Step(0.1);
    }
}

}  // namespace
}  // namespace corvanta::testing
