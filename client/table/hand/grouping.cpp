/*
 * Numbers the groups of a hand in one pass, asking RobotMove to classify the current run each time
 * a card is added. The result is written into the shared card records, where UpdateGroupFrames
 * reads it. Classifying also rewrites ace values, so a queen, king, ace run broken by a later card
 * ends with its ace back at 1.
 */
#include "client/table/hand/grouping.hpp"

#include "client/table/cards/robot_move.hpp"

namespace corvanta {
namespace {

constexpr std::size_t kMinGroupCards = 3;

void MarkGroup(std::span<const CardRef> cards, std::int32_t number, GroupType kind) {
    for (const CardRef& card : cards) {
        card->GROUP_N0 = number;
        card->card_group_type = kind;
    }
}

}  // namespace

std::int32_t AssignGrouping(std::span<const CardRef> hand) {
    MarkGroup(hand, 0, GroupType::None);

    const RobotMove validator;
    std::int32_t groupNumber = 1;
    // The run is always the hand slice [runStart, i), and runKind its classification.
    std::size_t runStart = 0;
    GroupType runKind = GroupType::None;
    for (std::size_t i = 1; i < hand.size(); ++i) {
        const GroupType extended = validator.Classify(hand.subspan(runStart, i + 1 - runStart));
        if (IsValidGroup(extended)) {
            runKind = extended;
            continue;
        }
        // The run without the new card was valid, so runKind still describes it. With 5, 6, 7 of
        // one suit and then an unrelated card, i is 3, the first three become group 1 and the next
        // run starts at index 3.
        const std::size_t runLength = i - runStart;
        if (runLength >= kMinGroupCards) {
            MarkGroup(hand.subspan(runStart, runLength), groupNumber++, runKind);
            runStart = i;
            runKind = GroupType::None;
            continue;
        }
        const GroupType pair = validator.Classify(hand.subspan(i - 1, 2));
        if (IsValidGroup(pair)) {
            runStart = i - 1;
            runKind = pair;
        } else {
            runStart = i;
            runKind = GroupType::None;
        }
    }
    // No later card breaks the last run, so it is closed here. An empty hand gives 0 and marks
    // nothing.
    if (hand.size() - runStart >= kMinGroupCards)
        MarkGroup(hand.subspan(runStart), groupNumber++, runKind);
    return groupNumber;
}

}  // namespace corvanta
