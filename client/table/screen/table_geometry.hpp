#pragma once

#include <array>
#include <vector>

#include "engine/core/canvas_units.hpp"
#include "engine/core/vec.hpp"

// Where things sit on the table, in the table root's space (canvas units, origin at the centre,
// y up). The root stays at the origin unrotated, so this space is also the world's while the
// screen is shown.
namespace corvanta::table {

inline constexpr float kRaise = 1.2f * engine::kCanvasUnitsPerWorldUnit;

inline constexpr engine::Vec2 kHandCardSize{120, 165};
inline constexpr engine::Vec2 kDealStartSize{70, 105};
inline constexpr engine::Vec2 kPileCardSize{85, 125};

// The hand's limit marks; the base line is their height.
inline constexpr float kHandLeftX = -560;
inline constexpr float kHandRightX = 560;
inline constexpr float kHandBaseY = -252;

// The piles sit high on the left so the middle of the table is free for the melds.
inline constexpr engine::Vec3 kDeckMark{-300, 240, 0};
inline constexpr engine::Vec3 kOpenPileMark{-185, 240, 0};

// The table melds' area between the side seats, above the turn buttons.
inline constexpr float kMeldAreaWidth = 770;
inline constexpr engine::Vec3 kPotMark{0, 318, 0};
inline constexpr engine::Vec3 kSearchingMark{0, -40, 0};  // the waiting-for-players screen
// The card-style button stands beside the emoji button, away from any seat and above the reach
// of a raised hand card.
inline constexpr engine::Vec3 kCardStyleMark{506, -28, 0};

// Group frames stand behind the cards and show as a coloured band above them.
inline constexpr float kFrameHeight = 50;
inline constexpr float kFrameY = kHandBaseY + kHandCardSize.y / 2 - 4;

// Seat anchors of the 2-, 3- and 4-seat layouts; anchor 0 is the local player's place and the
// others follow in seat order around the table.
inline const std::array<std::vector<engine::Vec3>, 3>& SeatAnchors() {
    static const std::array<std::vector<engine::Vec3>, 3> anchors{{
        {{-505, -62, 0}, {0, 222, 0}},
        {{-505, -62, 0}, {-505, 150, 0}, {505, 150, 0}},
        {{-505, -62, 0}, {-505, 150, 0}, {0, 222, 0}, {505, 150, 0}},
    }};
    return anchors;
}

inline constexpr engine::Vec2 kSeatSize{230, 100};

}  // namespace corvanta::table
