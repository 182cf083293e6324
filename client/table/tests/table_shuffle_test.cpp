// The table keeps what it saw dealt and checks it against the shoe the round's result reveals.
#include <algorithm>
#include <functional>
#include <random>

#include "cards/shoe.hpp"
#include "client/table/result/result_ui.hpp"
#include "client/table/screen/shuffle_mark.hpp"
#include "client/table/tests/table_fixture.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta::testing {
namespace {

// Plays the server's side of a round against the table. SeatTwo has to come first, Deal then hands
// out cards from `shoe` under a commitment, and Result ends the round with or without a reveal.
// Deal and Result each step time before returning, so a test can look at the table or the mark
// straight away.
class TableShuffle : public TableFixture {
  protected:
    // The fixed seed repeats the same order from run to run, though std::shuffle may order the
    // cards differently under another standard library. Tests therefore compare against `shoe`
    // itself and do not name cards.
    TableShuffle() {
        for (const cards::CardCode& card : cards::Shoe()) shoe.push_back(cards::Format(card));
        std::mt19937 random(11);
        std::shuffle(shoe.begin(), shoe.end(), random);
    }
    // This player takes seat 0 and the opponent seat 1, the same seat numbers that Deal and Result
    // use in their payloads.
    void SeatTwo() {
        Push("TL", Json::array({Json{
                       {"_id", "b"}, {"bv", 100}, {"lvc", 1}, {"target", 0}, {"txt", "Quick"}}}));
        Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1, 5000, "r1"}}, 2);
    }
    // The deal the server makes from `shoe`: a card to each seat in turn, then the open card.
    void Deal(const std::string& commitment) {
        std::vector<std::string> mine;
        // Seat 0 gets the even places 0, 2, ... 24 and seat 1 would get the odd ones 1, 3, ... 25.
        // Two hands of 13 use up 26 cards, so the open card is shoe[26].
        for (std::size_t c = 0; c < 13; ++c) mine.push_back(shoe[2 * c]);
        // The commitment is the caller's, not worked out from `shoe`, so a test can deal one order
        // while committing to another. The opponent's hand goes out as placeholders, which leaves
        // the client only its own 13 cards and the open card to compare.
        Push("SDC", {{"round", 1},
                     {"throwCardPile", shoe[26]},
                     {"shoeCommitment", commitment},
                     {"s", Json::array({Json{{"si", 0}, {"cards", mine}},
                                        Json{{"si", 1}, {"cards", Hidden()}}})}});
        Step(3.0);
    }
    // `code` is the event that carries the result, so the same payload can arrive as "roundResult"
    // or as "WD".
    void Result(const std::string& code, const Json& reveal) {
        Json data = {
            {"isVideo", false},
            {"pi",
             Json::array({Json{{"si", 0}, {"ui", {{"si", 0}, {"chips", 4900}}}},
                          Json{{"si", 1}, {"ui", {{"si", 1}, {"chips", 5100}}}, {"w", true}}})}};
        // A null reveal leaves the key out altogether instead of sending it as null.
        if (!reveal.is_null()) data["shoeReveal"] = reveal;
        Push(code, data);
        Step(0.1);
    }
    static std::vector<std::string> Hidden() { return std::vector<std::string>(13, "0-j-0"); }
    // Null has two meanings here: there is no result screen, or the screen has no mark. A test
    // that expects no mark must first assert that the screen exists.
    ShuffleMark* Mark() const {
        ResultUI* screen = ResultUI::Inst().get();
        return screen ? screen->shuffleMark() : nullptr;
    }
    // A pointer press and release on the mark, as a player's tap.
    void TapMark() {
        // The mark must exist, so callers assert on Mark() before tapping.
        const engine::Vec3 at = Mark()->node().position();
        // Node positions have their origin in the middle with y upwards, while pixels start at the
        // top left with y downwards. On a 1280x720 screen a node at (100, 50) is at pixel (740,
        // 310).
        const engine::gfx::Point pixel{at.x + 640, 360 - at.y};
        graphics.input().PointerDown(pixel);
        Step(0.04);
        graphics.input().PointerUp(pixel);
        Step(0.1);
    }

    std::string salt = "0b7c2e94d1a35f68";
    std::vector<std::string> shoe;
};

TEST_F(TableShuffle, ARoundDealtHereIsCheckedWhenItsResultRevealsTheShoe) {
    SeatTwo();
    Deal(ShoeCommitment(salt, shoe));
    Result("roundResult", {{"salt", salt}, {"shoe", shoe}});
    // ASSERT stops the test here when there is no check, because the next lines dereference it.
    ASSERT_TRUE(table().shuffleCheck());
    EXPECT_EQ(table().shuffleCheck()->verdict, ShuffleVerdict::Verified);
    EXPECT_EQ(table().shuffleCheck()->reveal->shoe, shoe);

    // The next round's shoe is another; a reveal of the old one fails against its commitment.
    std::vector<std::string> next = shoe;
    // Only the commitment belongs to `next`. Deal still hands out cards from `shoe`, and these
    // agree with the reveal, so the failure can only come from the commitment.
    std::rotate(next.begin(), next.begin() + 5, next.end());
    Deal(ShoeCommitment(salt, next));
    Result("WD", {{"salt", salt}, {"shoe", shoe}});
    ASSERT_TRUE(table().shuffleCheck());
    EXPECT_EQ(table().shuffleCheck()->verdict, ShuffleVerdict::WrongCommitment);

    // A result without a reveal after a committed deal is a warning, not silence.
    Deal(ShoeCommitment(salt, shoe));
    Result("roundResult", Json());
    ASSERT_TRUE(table().shuffleCheck());
    EXPECT_EQ(table().shuffleCheck()->verdict, ShuffleVerdict::NoReveal);
}

TEST_F(TableShuffle, NoCheckForARoundThisPlayerDidNotSeeDealt) {
    SeatTwo();
    Result("roundResult", {{"salt", salt}, {"shoe", shoe}});
    // With no deal on record the check is empty, which is different from a failed verdict.
    EXPECT_FALSE(table().shuffleCheck());
    // A deal is checked once: a second result for it has nothing to check against.
    Deal(ShoeCommitment(salt, shoe));
    Result("roundResult", {{"salt", salt}, {"shoe", shoe}});
    EXPECT_TRUE(table().shuffleCheck());
    Result("roundResult", {{"salt", salt}, {"shoe", shoe}});
    // The second result has to clear the earlier check as well, not leave the old verdict
    // standing.
    EXPECT_FALSE(table().shuffleCheck());
}

// One way to reveal a round. `tamper` edits copies of the salt and the shoe after the deal, `code`
// is the event that brings the result, and `name` becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct MarkCase {
    const char* name;
    std::function<void(std::string& salt, std::vector<std::string>& shoe)> tamper;
    const char* code;
    bool verified;
};

class ResultShuffleMark : public TableShuffle, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ResultShuffleMark, ShowsTheVerdictAndATapOpensTheCommitmentAndTheReveal) {
    SeatTwo();
    // Taken before `tamper` runs, so the table always holds a commitment to the untouched salt and
    // shoe.
    const std::string commitment = ShoeCommitment(salt, shoe);
    Deal(commitment);
    std::string revealedSalt = salt;
    std::vector<std::string> revealed = shoe;
    GetParam().tamper(revealedSalt, revealed);
    Result(GetParam().code, {{"salt", revealedSalt}, {"shoe", revealed}});
    // TapMark and the lines below dereference the mark, so a missing one has to end the test here.
    ASSERT_NE(Mark(), nullptr);
    EXPECT_EQ(Mark()->caption(),
              GetParam().verified ? ShuffleMark::kVerified : ShuffleMark::kFailed);
    EXPECT_EQ(Mark()->details(), nullptr);
    TapMark();
    ASSERT_NE(Mark()->details(), nullptr);
    // The texts are joined so that the test does not depend on which widget shows which value.
    std::string shown;
    for (engine::gfx::Text* text : Mark()->details()->GetComponentsInChildren<engine::gfx::Text>())
        shown += text->text() + "\n";
    EXPECT_NE(shown.find(commitment), std::string::npos) << shown;
    EXPECT_NE(shown.find(revealedSalt), std::string::npos) << shown;
    // The details must show the revealed order, not the dealt one: after TwoCardsSwapped the first
    // pair reads shoe[1], then shoe[0].
    EXPECT_NE(shown.find(revealed[0] + "  " + revealed[1]), std::string::npos) << shown;
}

// The tampered cases only work if the edit changes something. The swap needs the first two cards
// to differ, and AnotherSalt turns the salt's fourth character from 'c' into 'f'.
INSTANTIATE_TEST_SUITE_P(
    Reveals, ResultShuffleMark,
    ::testing::Values(
        MarkCase{"HonestRound", [](std::string&, std::vector<std::string>&) {}, "roundResult",
                 true},
        MarkCase{"HonestGame", [](std::string&, std::vector<std::string>&) {}, "WD", true},
        MarkCase{"TwoCardsSwapped",
                 [](std::string&, std::vector<std::string>& shoe) { std::swap(shoe[0], shoe[1]); },
                 "roundResult", false},
        MarkCase{"AnotherSalt", [](std::string& salt, std::vector<std::string>&) { salt[3] = 'f'; },
                 "WD", false}),
    [](const ::testing::TestParamInfo<MarkCase>& p) { return std::string(p.param.name); });

TEST_F(TableShuffle, NoMarkOnTheResultOfARoundNotSeenDealt) {
    SeatTwo();
    Result("roundResult", {{"salt", salt}, {"shoe", shoe}});
    // Without this the null mark below could just mean that no result screen had opened.
    ASSERT_TRUE(ResultUI::Inst());
    EXPECT_EQ(Mark(), nullptr);
}

}  // namespace
}  // namespace corvanta::testing
