#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "client/table/cards/card.hpp"

namespace corvanta {

constexpr int kGroupFramePictures = 3;

// Which edge mark of endCard a frame stops at.
enum class FrameEdge { Left, Right };

// One frame behind one group of the hand. It starts at the left mark of firstCard and ends at
// the left mark of the card after the group (which overlaps the group's last card), or at the
// right mark of the last card when the group ends the hand.
struct FrameSpan {
    std::size_t firstCard = 0;  // hand index
    std::size_t cardCount = 0;
    std::size_t endCard = 0;  // hand index
    FrameEdge endEdge = FrameEdge::Left;
    std::int32_t groupNumber = 0;
    int picture = 0;  // one of the three frame pictures; cycles with the group number
};

// The frames of a grouped hand (records in hand order): one per maximal run of neighbours
// with the same group number above 0 holding more than 2 cards.
std::vector<FrameSpan> UpdateGroupFrames(std::span<const CardRef> hand);

// Name of a group's frame object, by which table melds find it: "GPF-3".
std::string GroupFrameName(std::int32_t groupNumber);

}  // namespace corvanta
