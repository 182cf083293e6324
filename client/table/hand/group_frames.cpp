/*
 * Scans the hand once for runs of neighbours with equal GROUP_N0 and describes a frame for each
 * run that is numbered and long enough. It depends on AssignGrouping having numbered the records
 * first.
 */
#include "client/table/hand/group_frames.hpp"

namespace corvanta {
namespace {

constexpr std::size_t kMinFramedCards = 3;

}  // namespace

std::vector<FrameSpan> UpdateGroupFrames(std::span<const CardRef> hand) {
    std::vector<FrameSpan> frames;
    std::size_t runStart = 0;
    while (runStart < hand.size()) {
        const std::int32_t number = hand[runStart]->GROUP_N0;
        std::size_t runEnd = runStart + 1;
        while (runEnd < hand.size() && hand[runEnd]->GROUP_N0 == number) ++runEnd;
        const std::size_t count = runEnd - runStart;
        if (count >= kMinFramedCards && number > 0) {
            const bool endsHand = runEnd == hand.size();
            // In a 7-card hand a group at indexes 2 to 4 ends at the left mark of card 5; in a
            // 5-card hand it ends at the right mark of card 4. Groups 1, 2 and 3 get pictures 1, 2
            // and 0.
            frames.push_back(FrameSpan{
                .firstCard = runStart,
                .cardCount = count,
                .endCard = endsHand ? runEnd - 1 : runEnd,
                .endEdge = endsHand ? FrameEdge::Right : FrameEdge::Left,
                .groupNumber = number,
                .picture = number % kGroupFramePictures,
            });
        }
        runStart = runEnd;
    }
    return frames;
}

std::string GroupFrameName(std::int32_t groupNumber) {
    return "GPF-" + std::to_string(groupNumber);
}

}  // namespace corvanta
