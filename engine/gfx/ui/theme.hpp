#pragma once

#include "engine/gfx/render/color.hpp"

// The one look of every screen: sizes and colours the building blocks use.
namespace engine::gfx::ui {

inline constexpr int kMinTextSize = 18;  // nothing smaller is readable on a phone
inline constexpr int kBodyTextSize = 24;
inline constexpr int kButtonTextSize = 26;
inline constexpr int kTitleTextSize = 34;
inline constexpr float kMinTouchSize = 44;  // the smallest side of anything pressed

inline constexpr Color kPanelText = Color::Rgb(0x2b2f36);
inline constexpr Color kLightText = Color::Rgb(0xffffff);
inline constexpr Color kGold = Color::Rgb(0xf2c14e);
inline constexpr Color kFelt = Color::Rgb(0x0d5a32);
inline constexpr Color kNavy = Color::Rgb(0x0f1f45);
inline constexpr Color kTeal = Color::Rgb(0x0d6b73);
inline constexpr Color kPanelFace = Color::Rgb(0xf3efe7);
inline constexpr Color kBackdrop = Color::Rgb(0x000000, 165);

}  // namespace engine::gfx::ui
