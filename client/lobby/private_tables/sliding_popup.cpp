/*
 * Gives the private-table pop-ups their shared frame and their sliding and fading. BuildFrame must
 * come first, since it sets the pointers that Open and OpenScreen animate. The close button, the
 * back action and the derived classes all close through OpenScreen(false), which takes effect
 * once.
 */
#include "client/lobby/private_tables/sliding_popup.hpp"

#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {

ui::PopupParts SlidingPopup::BuildFrame(std::string title, engine::Vec2 size) {
    node().SetSize(engine::kCanvasSize);
    ui::PopupParts parts = ui::Popup(node(), dashboard_.host().pictures(), std::move(title), size);
    ui_ = &parts.root;
    popup_ = &parts.panel;
    parts.root.GetComponent<engine::gfx::CanvasGroup>()->SetAlpha(0);
    parts.panel.SetLocalPosition({kOffScreenX, 0, 0});
    parts.close.onClick().AddListener([this] { OpenScreen(false); });
    node().AddComponent<engine::gfx::BackCloser>([this] { OpenScreen(false); });
    return parts;
}

void SlidingPopup::Open(double panelSeconds, double fadeSeconds) {
    engine::Tween::MoveLocal(*popup_, {0, 0, 0}, panelSeconds);
    engine::Tween::Fade(*ui_, 1, fadeSeconds);
}

void SlidingPopup::OpenScreen(bool open) {
    if (open) {
        Open(0.4, 0.3);
        return;
    }
    // Repeated closes would replay the sound and start the tweens and the destruction again.
    if (closing_) return;
    closing_ = true;
    dashboard_.host().PlaySFX(0);
    engine::Tween::MoveLocal(*popup_, {kOffScreenX, 0, 0}, 0.3).SetEase(engine::Ease::InExpo);
    engine::Tween::Fade(*ui_, 0, 0.4);
    ui_->GetComponent<engine::gfx::CanvasGroup>()->SetInteractable(false);
    // The delay equals the 0.4 s fade, and the 0.3 s slide ends sooner, so the node outlasts both.
    engine::Destroy(node(), 0.4);
}

}  // namespace corvanta
