#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "client/table/cards/robot_move.hpp"
#include "client/table/hand/group_frames.hpp"
#include "client/table/hand/grouping.hpp"

namespace corvanta {
namespace {

CardList FromCodes(const std::vector<std::string>& codes) {
    CardList cards;
    for (const std::string& code : codes) cards.push_back(MakeCard(code));
    return cards;
}

// Random hands of up to 15 cards built from pieces that often form groups (runs, some reaching
// the ace, and sets), with jokers put in at random, scattered single cards, and a few swaps that
// break pieces apart, so near misses are common too.
std::vector<std::string> RandomHand(std::mt19937& random) {
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const std::string suits = "klcf";
    const auto code = [&](char suit, int rank) {
        if (pick(0, 9) == 0) return std::to_string(pick(1, 2)) + "-j-0";
        return std::to_string(pick(1, 2)) + "-" + suit + "-" +
               std::to_string(rank > 13 ? rank - 13 : rank);
    };
    std::vector<std::string> hand;
    const std::size_t size = static_cast<std::size_t>(pick(1, 15));
    while (hand.size() < size) {
        const char suit = suits[static_cast<std::size_t>(pick(0, 3))];
        switch (pick(0, 2)) {
            case 0:
                for (int rank = pick(1, 13), length = pick(2, 5); length > 0 && rank <= 14;
                     ++rank, --length)
                    hand.push_back(code(suit, rank));
                break;
            case 1: {
                const int rank = pick(1, 13);
                for (int length = pick(2, 5); length > 0; --length)
                    hand.push_back(code(suits[static_cast<std::size_t>(pick(0, 3))], rank));
                break;
            }
            default:
                hand.push_back(code(suit, pick(1, 13)));
        }
    }
    hand.resize(size);
    for (int swaps = pick(0, 2); swaps > 0; --swaps)
        std::swap(hand[static_cast<std::size_t>(pick(0, static_cast<int>(size) - 1))],
                  hand[static_cast<std::size_t>(pick(0, static_cast<int>(size) - 1))]);
    return hand;
}

std::string Describe(const CardList& hand) {
    std::string text;
    for (const CardRef& card : hand)
        text += card->card_name + "#" + std::to_string(card->GROUP_N0) + "/" +
                std::to_string(static_cast<int>(card->card_group_type)) + " ";
    return text;
}

TEST(GroupingProperties, HoldForRandomHands) {
    std::mt19937 random(20261223);
    const RobotMove validator;
    std::size_t framesSeen = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::vector<std::string> codes = RandomHand(random);
        const CardList hand = FromCodes(codes);
        const std::int32_t next = AssignGrouping(hand);
        const std::string grouped = Describe(hand);
        SCOPED_TRACE(grouped);

        // Groups are numbered 1, 2, ... left to right, each one slice of 3 or more cards.
        std::int32_t expected = 1;
        for (std::size_t i = 0; i < hand.size();) {
            const std::int32_t number = hand[i]->GROUP_N0;
            if (number == 0) {
                EXPECT_EQ(hand[i]->card_group_type, GroupType::None);
                ++i;
                continue;
            }
            ASSERT_EQ(number, expected++);
            std::size_t end = i;
            while (end < hand.size() && hand[end]->GROUP_N0 == number) ++end;
            const CardList group(hand.begin() + static_cast<std::ptrdiff_t>(i),
                                 hand.begin() + static_cast<std::ptrdiff_t>(end));
            EXPECT_GE(group.size(), 3u);
            for (const CardRef& card : group)
                EXPECT_EQ(card->card_group_type, hand[i]->card_group_type);
            EXPECT_EQ(validator.GetSequenceType(group, false).groupType, hand[i]->card_group_type);
            i = end;
        }
        EXPECT_EQ(next, expected);

        // One frame per group, never fewer than three cards under it.
        const std::vector<FrameSpan> frames = UpdateGroupFrames(hand);
        EXPECT_EQ(frames.size(), static_cast<std::size_t>(next - 1));
        for (const FrameSpan& frame : frames) EXPECT_GE(frame.cardCount, 3u);
        framesSeen += frames.size();

        // The same hand groups the same way, from fresh records or from its own stale state.
        const CardList again = FromCodes(codes);
        AssignGrouping(again);
        EXPECT_EQ(Describe(again), grouped);
        AssignGrouping(hand);
        EXPECT_EQ(Describe(hand), grouped);
    }
    // The hands must actually hold groups for the checks above to mean anything.
    EXPECT_GT(framesSeen, 1000u) << framesSeen;
}

}  // namespace
}  // namespace corvanta
