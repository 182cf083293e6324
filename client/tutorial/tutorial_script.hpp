#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/vec.hpp"

// The fixed deal, the scripted melds and the steps of the walk-through.
namespace corvanta::tutorial {

inline constexpr std::array<std::string_view, 13> kPlayerCards = {
    "1-k-12", "1-k-5", "1-k-6",  "2-l-8",  "1-l-9",  "2-l-10", "1-l-11",
    "1-c-7",  "2-c-1", "2-c-11", "2-f-12", "1-l-12", "1-c-12"};
// Elements 0 to 3 the pure sequence, 4 to 6 the set.
inline constexpr std::array<std::string_view, 7> kUpcards = {"2-l-8",  "1-l-9",  "2-l-10", "1-l-11",
                                                             "2-f-12", "1-l-12", "1-c-12"};
inline constexpr std::string_view kOpenCard = "0-k-4";
inline constexpr std::string_view kGuestCard = "1-l-1";
inline constexpr std::string_view kTimerMessage = "Game will starting in few seconds, Please wait!";

// The turn buttons in their list order; the script shows 0 after the deal and 4 to meld.
inline constexpr std::array<std::string_view, 6> kTurnButtons = {"sort",   "group", "discard",
                                                                 "finish", "meld",  "deck"};
inline constexpr std::array<std::string_view, 6> kTurnCaptions = {"Sort",   "Group", "Discard",
                                                                  "Finish", "Meld",  "Deck"};

struct Rect {
    engine::Vec3 centre;
    engine::Vec2 size;
};

struct StepDesign {
    std::string_view message;
    std::string_view button;  // caption
    std::string_view action;  // sent to OnPlayerAction
    engine::Vec3 panelAt;     // where the message panel stands
};

// The overlay's steps. Step 9's button groups the hand (it is pressed while step 10 is next, so
// the four hearts are lifted first); step 10's lays the pure sequence.
const std::vector<StepDesign>& Steps();
// One focus rectangle per step, in overlay space.
const std::vector<Rect>& StepFocus();

}  // namespace corvanta::tutorial
