// The table keeps what it saw dealt and checks it against the shoe the round's result reveals.
#include <algorithm>
#include <random>

#include "cards/shoe.hpp"
#include "client/table/tests/table_fixture.hpp"

namespace corvanta::testing {
namespace {

class TableShuffle : public TableFixture {
  protected:
    TableShuffle() {
        for (const cards::CardCode& card : cards::Shoe()) shoe.push_back(cards::Format(card));
        std::mt19937 random(11);
        std::shuffle(shoe.begin(), shoe.end(), random);
    }
    void SeatTwo() {
        Push("TL", Json::array({Json{
                       {"_id", "b"}, {"bv", 100}, {"lvc", 1}, {"target", 0}, {"txt", "Quick"}}}));
        Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1, 5000, "r1"}}, 2);
    }
    // The deal the server makes from `shoe`: a card to each seat in turn, then the open card.
    void Deal(const std::string& commitment) {
        std::vector<std::string> mine;
        for (std::size_t c = 0; c < 13; ++c) mine.push_back(shoe[2 * c]);
        Push("SDC", {{"round", 1},
                     {"throwCardPile", shoe[26]},
                     {"shoeCommitment", commitment},
                     {"s", Json::array({Json{{"si", 0}, {"cards", mine}},
                                        Json{{"si", 1}, {"cards", Hidden()}}})}});
        Step(3.0);
    }
    void Result(const std::string& code, const Json& reveal) {
        Json data = {
            {"isVideo", false},
            {"pi",
             Json::array({Json{{"si", 0}, {"ui", {{"si", 0}, {"chips", 4900}}}},
                          Json{{"si", 1}, {"ui", {{"si", 1}, {"chips", 5100}}}, {"w", true}}})}};
        if (!reveal.is_null()) data["shoeReveal"] = reveal;
        Push(code, data);
        Step(0.1);
    }
    static std::vector<std::string> Hidden() { return std::vector<std::string>(13, "0-j-0"); }

    std::string salt = "0b7c2e94d1a35f68";
    std::vector<std::string> shoe;
};

TEST_F(TableShuffle, ARoundDealtHereIsCheckedWhenItsResultRevealsTheShoe) {
    SeatTwo();
    Deal(ShoeCommitment(salt, shoe));
    Result("roundResult", {{"salt", salt}, {"shoe", shoe}});
    ASSERT_TRUE(table().shuffleCheck());
    EXPECT_EQ(table().shuffleCheck()->verdict, ShuffleVerdict::Verified);
    EXPECT_EQ(table().shuffleCheck()->reveal->shoe, shoe);

    // The next round's shoe is another; a reveal of the old one fails against its commitment.
    std::vector<std::string> next = shoe;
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
    EXPECT_FALSE(table().shuffleCheck());
    // A deal is checked once: a second result for it has nothing to check against.
    Deal(ShoeCommitment(salt, shoe));
    Result("roundResult", {{"salt", salt}, {"shoe", shoe}});
    EXPECT_TRUE(table().shuffleCheck());
    Result("roundResult", {{"salt", salt}, {"shoe", shoe}});
    EXPECT_FALSE(table().shuffleCheck());
}

}  // namespace
}  // namespace corvanta::testing
