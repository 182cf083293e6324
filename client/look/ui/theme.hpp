#pragma once

#include "engine/gfx/render/color.hpp"

// The one look of every screen: sizes and colours the building blocks use.
namespace corvanta::ui {

inline constexpr int kMinTextSize = 18;  // nothing smaller is readable on a phone
inline constexpr int kBodyTextSize = 24;
inline constexpr int kButtonTextSize = 26;
inline constexpr int kTitleTextSize = 34;
inline constexpr float kMinTouchSize = 44;  // the smallest side of anything pressed

inline constexpr engine::gfx::Color kPanelText = engine::gfx::Color::Rgb(0x2b2f36);
inline constexpr engine::gfx::Color kLightText = engine::gfx::Color::Rgb(0xffffff);
inline constexpr engine::gfx::Color kGold = engine::gfx::Color::Rgb(0xf2c14e);
inline constexpr engine::gfx::Color kFelt = engine::gfx::Color::Rgb(0x0d5a32);
inline constexpr engine::gfx::Color kNavy = engine::gfx::Color::Rgb(0x0f1f45);
inline constexpr engine::gfx::Color kTeal = engine::gfx::Color::Rgb(0x0d6b73);
inline constexpr engine::gfx::Color kPanelFace = engine::gfx::Color::Rgb(0xf3efe7);
inline constexpr engine::gfx::Color kBackdrop = engine::gfx::Color::Rgb(0x000000, 165);

}  // namespace corvanta::ui
