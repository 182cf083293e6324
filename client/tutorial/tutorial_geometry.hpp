#pragma once

#include "engine/core/canvas_units.hpp"
#include "engine/core/vec.hpp"

// Where things sit on the dummy table, in its root's space (canvas units, origin at the centre,
// y up); the same places as the real table's so the walk-through looks like a game.
namespace corvanta::tutorial {

inline constexpr float kUpFactor = 1.2f;
inline constexpr float kLiftUnits = 5;  // the attention lift of cards 3 to 6

inline constexpr engine::Vec2 kHandCardSize{120, 165};
inline constexpr engine::Vec2 kDealStartSize{70, 105};
inline constexpr engine::Vec2 kPileCardSize{85, 125};
inline constexpr engine::Vec2 kMeldCardSize{70, 105};

inline constexpr float kHandLeftX = -560;
inline constexpr float kHandRightX = 560;
inline constexpr float kHandBaseY = -252;
inline constexpr float kFrameHeight = 50;
inline constexpr float kFrameY = kHandBaseY + kHandCardSize.y / 2 - 4;

inline constexpr engine::Vec3 kDeckMark{-75, 42, 0};
inline constexpr engine::Vec3 kOpenPileMark{75, 42, 0};
inline constexpr engine::Vec3 kTurnButtonMark{0, -95, 0};
inline constexpr engine::Vec3 kPanelMark{0, 205, 0};        // the rule panels, above the deck
inline constexpr engine::Vec3 kViewStripMark{0, 330, 0};    // the strip shown while playing
inline constexpr engine::Vec3 kMeldRowStart{-300, 190, 0};  // row 0 of the table melds
inline constexpr float kMeldCardStep = 36;
inline constexpr float kMeldGap = 70;

inline constexpr engine::Vec3 kSeatMarks[3] = {{-505, -62, 0}, {-505, 150, 0}, {470, 150, 0}};

}  // namespace corvanta::tutorial
