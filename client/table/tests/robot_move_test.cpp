/*
 * Checks how RobotMove classifies a list of cards as a pure run, an impure run with jokers, a set
 * or nothing. The main table judges lists in their given order and also checks the value left on
 * each ace, because classification rewrites aces on the shared records. Further tests cover
 * sorting before judging, the single checks that GetSequenceType goes beyond, the bare value
 * check, and one ace shared between several lists.
 */
#include "client/table/cards/robot_move.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "client/table/tests/hand_notation.hpp"

namespace corvanta {
namespace {

using testing::Hand;
using testing::Notation;

// An ace ends at 14 just when the accepted reading is ace-high. Sets and rejected lists of two or
// more cards leave it at 1.
struct ValidatorCase {
    const char* hand;  // in the order judged
    GroupType kind;
    std::int32_t aceValue;  // value every ace holds afterwards; 0 when the hand has none
};

// Names a case by its hand when GoogleTest prints the parameter.
void PrintTo(const ValidatorCase& c, std::ostream* out) {
    *out << '"' << c.hand << '"';
}

class Validator : public ::testing::TestWithParam<ValidatorCase> {};

TEST_P(Validator, ClassifiesInTheGivenOrder) {
    const ValidatorCase& c = GetParam();
    const CardList cards = Hand(c.hand);
    const GroupVerify result = RobotMove{}.GetSequenceType(cards, false);

    EXPECT_EQ(result.groupType, c.kind);
    EXPECT_EQ(result.isValid, IsValidGroup(c.kind));
    EXPECT_EQ(result.list, cards);
    for (const CardRef& card : cards) {
        // The name identifies an ace whatever its current value, which may be 14. The hyphen keeps
        // out the jack, whose name ends in "-11".
        if (!card->isJoker() && card->card_name.ends_with("-1")) {
            EXPECT_EQ(card->card_value, c.aceValue) << card->card_name;
        }
    }
    // The aces may already have been rewritten by the call above, and the kind must still come out
    // the same.
    EXPECT_EQ(RobotMove{}.Classify(cards), c.kind);
}

constexpr auto Pure = GroupType::Pure;
constexpr auto ImPure = GroupType::ImPure;
constexpr auto Trio = GroupType::Trio;
constexpr auto None = GroupType::None;

// Position decides what a joker stands for: a card's value minus its index gives the start of the
// run, which must be at least 1 and end by 14. In "* * 3l" the start is 3 - 2 = 1, so it is a run.
// "Kk * *" would end at 15, so it falls through to a set, while "Qk Kk * *" also ends at 15 but
// holds two ranks and is nothing. Runs are tried before sets, which is why "5k *" is impure and
// not a trio.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validator,
    ::testing::Values(
        // runs ascend in the given order and never wrap
        ValidatorCase{"5k 6k 7k", Pure, 0}, ValidatorCase{"7k 6k 5k", None, 0},
        ValidatorCase{"5k 7k 6k", None, 0}, ValidatorCase{"5k 6l 7k", None, 0},
        ValidatorCase{"Qk Kk Ak", Pure, 14}, ValidatorCase{"Ak 2k 3k", Pure, 1},
        ValidatorCase{"Kk Ak 2k", None, 1}, ValidatorCase{"5k 6k' 7k", Pure, 0},
        ValidatorCase{"5k 5k' 6k", None, 0}, ValidatorCase{"Ak Ak' 2k", None, 1},
        // long runs, bounded only by the ace at either end
        ValidatorCase{"Ak 2k 3k 4k 5k 6k 7k 8k 9k 10k Jk Qk Kk", Pure, 1},
        ValidatorCase{"2f 3f 4f 5f 6f 7f 8f 9f 10f Jf Qf Kf Af", Pure, 14},
        ValidatorCase{"Ak 2k 3k 4k 5k 6k 7k 8k 9k 10k Jk Qk Kk Ak'", None, 1},
        ValidatorCase{"Ak 2k 3k 4k 5k 6k 7k 8k 9k 10k Jk Qk Kk *", ImPure, 1},
        ValidatorCase{"* Ak 2k 3k 4k 5k 6k 7k 8k 9k 10k Jk Qk Kk", None, 1},
        // a joker fills the gap its position implies
        ValidatorCase{"5k * 7k", ImPure, 0}, ValidatorCase{"5k 7k *", None, 0},
        ValidatorCase{"* 5k 6k", ImPure, 0}, ValidatorCase{"5k * 7l", None, 0},
        ValidatorCase{"5k *", ImPure, 0}, ValidatorCase{"* 5k", ImPure, 0},
        ValidatorCase{"5c * * 8c", ImPure, 0}, ValidatorCase{"* * 3l", ImPure, 0},
        ValidatorCase{"Jk * *", ImPure, 0},
        // a joker below an ace as 1 or above an ace as 14, one or two of them
        ValidatorCase{"Ak 2k *", ImPure, 1}, ValidatorCase{"* Ak 2k", None, 1},
        ValidatorCase{"Qk Kk *", ImPure, 0}, ValidatorCase{"Kk Ak *", None, 1},
        ValidatorCase{"Qk * *", ImPure, 0}, ValidatorCase{"Qk Kk * *", None, 0},
        ValidatorCase{"Kk * *", Trio, 0}, ValidatorCase{"Kk Ak * *", None, 1},
        ValidatorCase{"* * Ak 2k", None, 1}, ValidatorCase{"* * * 2k", Trio, 0},
        // ace-high impure runs
        ValidatorCase{"Qk * Ak", ImPure, 14}, ValidatorCase{"* Kk Ak", ImPure, 14},
        ValidatorCase{"Jl * * Al", ImPure, 14}, ValidatorCase{"* * Ak", ImPure, 14},
        // sets: one card per suit, at most four
        ValidatorCase{"5k 5l 5c", Trio, 0}, ValidatorCase{"5k 5l *", Trio, 0},
        ValidatorCase{"5k 5l 5c 5f", Trio, 0}, ValidatorCase{"5k * 5c 5f", Trio, 0},
        ValidatorCase{"Ak Al Ac", Trio, 1}, ValidatorCase{"5k 5l 5c 6f", None, 0},
        ValidatorCase{"5k 5k' 5l", None, 0}, ValidatorCase{"5k 5l 5c 5f *", None, 0},
        ValidatorCase{"5k 5l 5c 5f 5k'", None, 0}, ValidatorCase{"5k 5l", Trio, 0},
        // jokers alone
        ValidatorCase{"* *'", Trio, 0}, ValidatorCase{"* *' *", Trio, 0},
        ValidatorCase{"* *' * *'", Trio, 0}, ValidatorCase{"* *' * *' *", None, 0},
        // pairs and singles
        ValidatorCase{"5k 6k", Pure, 0}, ValidatorCase{"5k", None, 0}, ValidatorCase{"*", None, 0},
        ValidatorCase{"", None, 0}));

// Sorting depends on the ace reading. With the ace low, "Kk Qk Ak" sorts to Ak Qk Kk and fails;
// with it high it sorts to Qk Kk Ak and passes. The sorted order is returned even when the list is
// no group, as the last case shows.
TEST(ValidatorSorting, JudgesValueOrderAndReturnsIt) {
    struct Case {
        const char* hand;
        GroupType kind;
        const char* judged;
    };
    for (const Case& c : {Case{"Kk Qk Ak", GroupType::Pure, "Qk Kk Ak"},
                          Case{"3k Ak 2k", GroupType::Pure, "Ak 2k 3k"},
                          Case{"6k * 5k", GroupType::ImPure, "* 5k 6k"},
                          Case{"9c 9k 9l", GroupType::Trio, "9k 9l 9c"},
                          Case{"5k 7l 6k", GroupType::None, "5k 6k 7l"}}) {
        const CardList cards = Hand(c.hand);
        const GroupVerify result = RobotMove{}.GetSequenceType(cards, true);
        EXPECT_EQ(result.groupType, c.kind) << c.hand;
        EXPECT_EQ(Notation(result.list), c.judged) << c.hand;
        EXPECT_EQ(Notation(cards), c.hand) << "the caller's list keeps its order";
    }
}

// Unlike GetSequenceType, a single check neither tries both ace values nor fills in groupType.
TEST(ValidatorSingleChecks, JudgeAcesAsTheyStandAndLeaveTheKindUnset) {
    const RobotMove moves;
    const CardList run = Hand("Qk Kk Ak");
    // The ace still holds 1, so the values read 12, 13, 1; after ResetA1To14 they read 12, 13, 14.
    EXPECT_FALSE(moves.isValidPureSequence(run, false).isValid);
    moves.ResetA1To14(run);
    const GroupVerify pure = moves.isValidPureSequence(run, false);
    EXPECT_TRUE(pure.isValid);
    EXPECT_EQ(pure.groupType, GroupType::None);
    EXPECT_EQ(pure.list, run);

    EXPECT_FALSE(moves.isValidPureSequence(Hand("5k * 7k"), false).isValid);
    EXPECT_TRUE(moves.isValidImpureSequence(Hand("5k * 7k"), false).isValid);
    // Sorted, the list is * 5k 7k: the 5k at index 1 implies a start of 4 and the 7k at index 2 a
    // start of 5, so they disagree.
    EXPECT_FALSE(moves.isValidImpureSequence(Hand("5k * 7k"), true).isValid)
        << "sorted, the joker moves first";
    EXPECT_TRUE(moves.isValidTrio(Hand("* 5k 5f"), false).isValid);
    // An empty list passes this check alone, although GetSequenceType gives it no kind.
    EXPECT_TRUE(moves.isValidImpureSequence({}, false).isValid);
}

// The limits of 1 and 14 count from two values up: a lone 0 passes, while 0, 1, 2 fails below the
// ace and 13, 14, 15 fails above it.
TEST(ValidSequence, AcceptsConsecutiveValuesBetweenTheAces) {
    struct Case {
        std::vector<std::int32_t> values;
        bool valid;
    };
    const RobotMove moves;
    for (const Case& c :
         {Case{{}, true}, Case{{5}, true}, Case{{0}, true}, Case{{5, 6, 7}, true},
          Case{{12, 13, 14}, true}, Case{{1, 2}, true}, Case{{5, 7}, false}, Case{{7, 6}, false},
          Case{{5, 5}, false}, Case{{0, 1, 2}, false}, Case{{13, 14, 15}, false},
          Case{{-1, 0, 1}, false}, Case{{14, 15, 16}, false}}) {
        EXPECT_EQ(moves.validSequence(c.values), c.valid) << ::testing::PrintToString(c.values);
    }
}

TEST(AceValues, AreRewrittenOnTheSharedRecords) {
    const RobotMove moves;
    const CardList high = Hand("Qk Kk Ak");
    const CardRef ace = high[2];
    CardList low = Hand("2k 3k");
    // The same ace record now sits in both lists, so judging one list changes the value seen
    // through the other.
    low.insert(low.begin(), ace);

    moves.GetSequenceType(high, false);
    EXPECT_EQ(ace->card_value, 14) << "the accepted reading is ace-high";
    moves.GetSequenceType({ace}, false);
    EXPECT_EQ(ace->card_value, 14) << "a single card is not judged";
    EXPECT_EQ(moves.GetSequenceType(low, false).groupType, GroupType::Pure);
    EXPECT_EQ(ace->card_value, 1);
    CardList broken = Hand("Qk Kk");
    broken.push_back(ace);
    // The trailing 5l spoils the run under both ace readings, so the ace must end at 1 even though
    // 14 suits the first three cards.
    broken.push_back(Hand("5l").front());
    moves.GetSequenceType(broken, false);
    EXPECT_EQ(ace->card_value, 1) << "a failed classification leaves aces low";
}

}  // namespace
}  // namespace corvanta
