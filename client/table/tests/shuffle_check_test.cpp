// The player's check of a round's shuffle: the revealed shoe against the commitment sent with
// the deal and against the cards this player was dealt.
#include "client/table/shuffle/shuffle_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "cards/shoe.hpp"

namespace corvanta {
namespace {

// The second case fixes the layout of the hashed text. For the salt "salt" and two codes it is
// "salt:1-k-1:2-j-0": a colon stands before each code, the first included, and none follows the
// last.
TEST(ShoeCommitment, IsTheSha256OfTheSaltAndEachCodeAfterAColon) {
    EXPECT_EQ(ShoeCommitment("", {}),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ShoeCommitment("salt", {"1-k-1", "2-j-0"}),
              "1f59c2e31aa69202f216f776e326dd3f3b998440b443ef22c80968b0192e8c59");
}

// An honest round at three seats (0, 1, 3) seen from seat 1.
struct Round {
    Round() {
        for (const cards::CardCode& card : cards::Shoe()) shoe.push_back(cards::Format(card));
        // A fixed seed gives the same order on each run with a given standard library. Other
        // libraries may shuffle differently, so the cases name cards by their place in the shoe
        // and not by code.
        std::mt19937 random(7);
        std::shuffle(shoe.begin(), shoe.end(), random);
        deal.seats = {0, 1, 3};
        deal.seat = 1;
        // Cards go round the three seats in turn, so the offset is the seat's position in
        // deal.seats, which for seat 1 is also 1. The hand is shoe[1], shoe[4] and so on up to
        // shoe[37].
        for (std::size_t c = 0; c < 13; ++c) deal.hand.push_back(shoe[c * 3 + 1]);
        // Thirteen cards for each of three seats use up indices 0 to 38, which makes 39 the first
        // card left to open the pile.
        deal.openCard = shoe[39];
        deal.commitment = ShoeCommitment(salt, shoe);
        reveal = RevealedShoe{salt, shoe};
    }
    std::string salt = "5f1e0c9a2b7d4e38a1c6b0d2e4f68a90";
    std::vector<std::string> shoe;
    DealSeen deal;
    std::optional<RevealedShoe> reveal;
};

// One change to an honest round and the verdict it must lead to. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct Case {
    const char* name;
    std::function<void(Round&)> change;
    ShuffleVerdict expected;
};

class ShuffleCheckCase : public ::testing::TestWithParam<Case> {};

TEST_P(ShuffleCheckCase, GivesTheVerdict) {
    Round round;
    // The change works on a round built fresh for this case, so edits to the deal or the reveal do
    // not carry over to the next one.
    GetParam().change(round);
    const ShuffleCheck check = CheckShuffle(round.deal, round.reveal);
    EXPECT_EQ(check.verdict, GetParam().expected);
    EXPECT_EQ(check.verified(), GetParam().expected == ShuffleVerdict::Verified);
    EXPECT_EQ(check.commitment, round.deal.commitment);  // kept to show the player
    EXPECT_FALSE(check.Explain().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reveals, ShuffleCheckCase,
    ::testing::Values(
        Case{"HonestRound", [](Round&) {}, ShuffleVerdict::Verified},
        Case{"HandShownInAnotherOrder",
             [](Round& r) { std::reverse(r.deal.hand.begin(), r.deal.hand.end()); },
             ShuffleVerdict::Verified},
        Case{"TwoCardsOfTheRevealSwapped",
             [](Round& r) { std::swap(r.reveal->shoe[60], r.reveal->shoe[61]); },
             ShuffleVerdict::WrongCommitment},
        Case{"WrongSalt",
             [](Round& r) { r.reveal->salt[0] = r.reveal->salt[0] == 'a' ? 'b' : 'a'; },
             ShuffleVerdict::WrongCommitment},
        Case{"NoReveal", [](Round& r) { r.reveal.reset(); }, ShuffleVerdict::NoReveal},
        Case{"NoCommitmentWithTheDeal", [](Round& r) { r.deal.commitment.clear(); },
             ShuffleVerdict::WrongCommitment},
        // The server committed to this shoe honestly but dealt other cards.
        Case{"ADealtCardTheShoeDoesNotDealHere", [](Round& r) { r.deal.hand[4] = r.shoe[100]; },
             ShuffleVerdict::NotTheDealtCards},
        Case{"AnotherFirstOpenCard", [](Round& r) { r.deal.openCard = r.shoe[40]; },
             ShuffleVerdict::NotTheDealtCards},
        Case{"ASeatTheShoeDealtNothing", [](Round& r) { r.deal.seat = 2; },
             ShuffleVerdict::NotTheDealtCards},
        // A shoe that repeats a card, committed to as it is.
        Case{"ACardTwiceInTheShoe",
             [](Round& r) {
                 // The last two places of the 106-card shoe lie beyond the 40 cards this round
                 // uses, so the hand and the open card still fit. Committing again to the altered
                 // shoe makes the hash match too, leaving the repeated card as the one thing to
                 // object to.
                 r.reveal->shoe[105] = r.reveal->shoe[104];
                 r.deal.commitment = ShoeCommitment(r.salt, r.reveal->shoe);
             },
             ShuffleVerdict::NotAFullShoe},
        Case{"AShortShoe",
             [](Round& r) {
                 // Forty cards are just enough for the three hands and the open card at index 39.
                 // With a new commitment as well, the missing rest is all that is wrong.
                 r.reveal->shoe.resize(40);
                 r.deal.commitment = ShoeCommitment(r.salt, r.reveal->shoe);
             },
             ShuffleVerdict::NotAFullShoe}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace corvanta
