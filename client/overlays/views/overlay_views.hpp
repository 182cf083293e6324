#pragma once

#include <functional>

#include "engine/core/vec.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/render/color.hpp"

namespace corvanta {

class AlertUI;
class DownloadPopup;
class MaintenanceUI;
class PlayPreloader;
class Preloader;
class SMALL_ALERT;

// The look of the overlays every screen shows, built from the shared UI blocks onto each
// overlay's node and refreshed whenever the overlay reports a change.
namespace overlay_views {

// The short notice's strip, and the plate under the loading overlay's spinner and words (at the
// canvas's middle), both opaque.
inline constexpr engine::gfx::Color kNoticeStrip = engine::gfx::Color::Rgb(0x101820);
inline constexpr engine::gfx::Color kLoadingPlate = engine::gfx::Color::Rgb(0x101820);
inline constexpr engine::Vec2 kLoadingPlateSize{560, 200};

void BuildPreloader(Preloader& preloader, const engine::gfx::Pictures& pictures);
void BuildPlayPreloader(PlayPreloader& indicator, const engine::gfx::Pictures& pictures);
void BuildAlert(AlertUI& alert, const engine::gfx::Pictures& pictures);
// `tableShown` tells whether the table screen is up: the notice then stands over the table's
// middle, clear of the hand.
void BuildNotice(SMALL_ALERT& notice, std::function<bool()> tableShown);
void BuildMaintenance(MaintenanceUI& screen, const engine::gfx::Pictures& pictures);
void BuildUpdatePrompt(DownloadPopup& popup, const engine::gfx::Pictures& pictures);

}  // namespace overlay_views
}  // namespace corvanta
