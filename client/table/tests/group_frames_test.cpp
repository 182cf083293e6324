#include "client/table/hand/group_frames.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "client/table/hand/grouping.hpp"
#include "client/table/tests/hand_notation.hpp"

namespace corvanta {
namespace {

// A hand whose cards carry the given group numbers.
CardList Numbered(std::string_view numbers) {
    CardList hand;
    std::istringstream words{std::string(numbers)};
    for (std::int32_t number; words >> number;) {
        hand.push_back(MakeCard("1-k-5"));
        hand.back()->GROUP_N0 = number;
    }
    return hand;
}

// "first+count..end<L|R>#group@picture" for every frame.
std::string Spans(const std::vector<FrameSpan>& frames) {
    std::string text;
    for (const FrameSpan& f : frames) {
        if (!text.empty()) text += ' ';
        text += std::to_string(f.firstCard) + '+' + std::to_string(f.cardCount) + ".." +
                std::to_string(f.endCard) + (f.endEdge == FrameEdge::Left ? 'L' : 'R') + '#' +
                std::to_string(f.groupNumber) + '@' + std::to_string(f.picture);
    }
    return text;
}

TEST(GroupFrames, FrameEveryRunOfThreeOrMoreGroupedCards) {
    struct Case {
        const char* numbers;
        const char* spans;
    };
    for (const Case& c : {
             // a frame ends at the left edge of the card after it, or at the last card's right edge
             Case{"1 1 1 2 2 2 0", "0+3..3L#1@1 3+3..6L#2@2"},
             Case{"0 1 1 1", "1+3..3R#1@1"},
             Case{"1 1 1 1 2 2 2", "0+4..4L#1@1 4+3..6R#2@2"},
             Case{"3 3 3 4 4 4", "0+3..3L#3@0 3+3..5R#4@1"},
             // two-card runs and ungrouped cards get none
             Case{"1 1 0 2 2", ""},
             Case{"0 0 0 0", ""},
             Case{"", ""},
         }) {
        EXPECT_EQ(Spans(UpdateGroupFrames(Numbered(c.numbers))), c.spans) << c.numbers;
    }
}

TEST(GroupFrames, FollowTheGroupingOfAHand) {
    const CardList hand = testing::Hand("5k 6k 7k 9l 9c 9f 2k");
    AssignGrouping(hand);
    EXPECT_EQ(Spans(UpdateGroupFrames(hand)), "0+3..3L#1@1 3+3..6L#2@2");
    EXPECT_EQ(GroupFrameName(2), "GPF-2");
}

}  // namespace
}  // namespace corvanta
