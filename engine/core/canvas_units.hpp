#pragma once

#include "engine/core/vec.hpp"

// The one statement of the design canvas and the world unit. The engine needs the canvas size
// itself (the root canvas, the headless surface, the letter-box and the pointer mapping are
// made from it), so it lives here rather than with the game's look.
namespace engine {

// Landscape phone canvas every screen is laid out on, letter-boxed into any window.
inline constexpr int kCanvasWidth = 1280;
inline constexpr int kCanvasHeight = 720;
inline constexpr Vec2 kCanvasSize{kCanvasWidth, kCanvasHeight};

// Canvas units in one world unit, the scale the table and the tutorial move cards in: a hand
// card (165 units tall) raised 1.2 world units rises about a quarter of its height.
inline constexpr float kCanvasUnitsPerWorldUnit = 35;

}  // namespace engine
