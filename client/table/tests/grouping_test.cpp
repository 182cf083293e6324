/*
 * Checks that AssignGrouping splits a hand into numbered groups from left to right. Hands are
 * written in the short card notation, grouped, and read back from the card records themselves,
 * because grouping stores its result there and returns the next free number. A table covers the
 * splitting rules; two separate tests cover leftovers from an earlier grouping and the ace values
 * that grouping leaves behind.
 */
#include "client/table/hand/grouping.hpp"

#include <gtest/gtest.h>

#include <string>

#include "client/table/tests/hand_notation.hpp"

namespace corvanta {
namespace {

using testing::Hand;

// Each card's group as "<number><kind>": "1P" pure, "2I" impure, "3T" trio, "-" ungrouped.
std::string Groups(const CardList& hand) {
    std::string text;
    for (const CardRef& card : hand) {
        if (!text.empty()) text += ' ';
        // A question mark flags a record whose number and kind disagree: here a kind without a
        // number, below a number without a kind. No expected text contains one, so either state
        // fails the comparison.
        if (card->GROUP_N0 == 0) {
            text += card->card_group_type == GroupType::None ? "-" : "?";
            continue;
        }
        text += std::to_string(card->GROUP_N0);
        switch (card->card_group_type) {
            case GroupType::Pure:
                text += 'P';
                break;
            case GroupType::ImPure:
                text += 'I';
                break;
            case GroupType::Trio:
                text += 'T';
                break;
            case GroupType::None:
                text += '?';
                break;
        }
    }
    return text;
}

struct GroupingCase {
    const char* hand;
    const char* groups;
    // First unused group number, as returned by the grouping: two groups give 3, none gives 1.
    std::int32_t nextNumber;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// argument.
void PrintTo(const GroupingCase& c, std::ostream* out) {
    *out << '"' << c.hand << '"';
}

class Grouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(Grouping, SplitsTheHandLeftToRight) {
    const GroupingCase& c = GetParam();
    const CardList hand = Hand(c.hand);
    EXPECT_EQ(AssignGrouping(hand), c.nextNumber);
    EXPECT_EQ(Groups(hand), c.groups);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, Grouping,
    ::testing::Values(
        GroupingCase{"5k 6k 7k 9l 9c 9f 2k", "1P 1P 1P 2T 2T 2T -", 3},
        GroupingCase{"7k 6k 5k", "- - -", 1},
        // a broken pair restarts from its last card
        GroupingCase{"5k 5l 6l 7l", "- 1P 1P 1P", 2},
        // the first valid reading wins: the trio keeps the 5c that would also start a run
        GroupingCase{"5k 5l 5c 6c 7c", "1T 1T 1T - -", 2}, GroupingCase{"5k 6k 9l", "- - -", 1},
        GroupingCase{"5k 6k 7k 8k 5l 5c 5f", "1P 1P 1P 1P 2T 2T 2T", 3},
        GroupingCase{"5k * 7k 8k 2l", "1I 1I 1I 1I -", 2},
        GroupingCase{"Ak 2k 3k 5l 5c 5f 9c 10c Jc Qf Kf *", "1P 1P 1P 2T 2T 2T 3P 3P 3P 4I 4I 4I",
                     5},
        GroupingCase{"9k 9l 9c 9f 9k'", "1T 1T 1T 1T -", 2},
        GroupingCase{"* * 3k 4k", "1I 1I 1I 1I", 2}, GroupingCase{"2l Qk Kk Ak", "- 1P 1P 1P", 2},
        GroupingCase{"5k", "-", 1}, GroupingCase{"", "", 1}));

TEST(GroupingState, StartsFromNothingEveryTime) {
    const CardList hand = Hand("5k 6k 7k 9l 9c");
    // Every record starts with a stale group. The two nines form no new group, so they would still
    // read 7T if grouping did not clear them first.
    for (const CardRef& card : hand) {
        card->GROUP_N0 = 7;
        card->card_group_type = GroupType::Trio;
    }
    AssignGrouping(hand);
    EXPECT_EQ(Groups(hand), "1P 1P 1P - -");
}

TEST(GroupingState, AcesKeepTheValueOfTheirLastReading) {
    const CardList atEnd = Hand("2l Qk Kk Ak");
    AssignGrouping(atEnd);
    EXPECT_EQ(atEnd[3]->card_value, 14) << "the run was last read ace-high";

    // The card that breaks the run is classified with it last, and that reading is low.
    const CardList broken = Hand("Qk Kk Ak 2l");
    AssignGrouping(broken);
    EXPECT_EQ(Groups(broken), "1P 1P 1P -");
    EXPECT_EQ(broken[2]->card_value, 1);
}

}  // namespace
}  // namespace corvanta
