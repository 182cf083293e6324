/*
 * Builds a titled panel over a dimming backdrop and moves it between a place off the right edge
 * and one just inside it. BuildPickerFrame leaves the panel outside with the backdrop clear, so a
 * caller has to follow it with SlidePickerIn. The returned PickerFrame carries the nodes both
 * slides work on.
 */
#include "client/social/chat/slide_picker.hpp"

#include "client/look/ui/blocks.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/button.hpp"

namespace corvanta {
namespace {

// The open panel's right edge stays 24 inside the canvas; the closed panel's left edge lies 20
// beyond it.
constexpr float kOpenX = engine::kCanvasSize.x / 2 - kPickerPanelSize.x / 2 - 24;
constexpr float kClosedX = engine::kCanvasSize.x / 2 + kPickerPanelSize.x / 2 + 20;

}  // namespace

PickerFrame BuildPickerFrame(engine::Node& root, const engine::gfx::Pictures& pictures,
                             std::string title, std::function<void()> onClose) {
    PickerFrame frame;
    root.SetSize(engine::kCanvasSize);
    engine::Node& backdrop = ui::Backdrop(root);
    backdrop.AddComponent<engine::gfx::CanvasGroup>().SetAlpha(0);
    backdrop.AddComponent<engine::gfx::Button>().onClick().AddListener(onClose);
    root.AddComponent<engine::gfx::BackCloser>(onClose);
    frame.blurBG = &backdrop;

    // Marker nodes for the two ends of the slide. They share the panel's parent, so the local
    // position of closeRect also fits the panel.
    frame.openRect = &root.AddChild("OpenRect");
    frame.openRect->SetLocalPosition({kOpenX, 0, 0});
    frame.closeRect = &root.AddChild("CloseRect");
    frame.closeRect->SetLocalPosition({kClosedX, 0, 0});

    engine::Node& panel = ui::Panel(root, pictures, kPickerPanelSize);
    panel.SetName("Panel");
    panel.SetLocalPosition(frame.closeRect->localPosition());
    ui::Title(panel, std::move(title), kPickerPanelSize.x, kPickerPanelSize.y);
    ui::CloseButton(panel, pictures, kPickerPanelSize).onClick().AddListener(std::move(onClose));
    frame.panel = &panel;
    engine::Node& cells = panel.AddChild("Cells");
    cells.SetSize({kPickerPanelSize.x - 40, kPickerPanelSize.y - 110});
    // The 490 high area spans 215 to -275 in a panel reaching 300 to -300, which leaves 85 above
    // for the title.
    cells.SetLocalPosition({0, -30, 0});
    frame.cellParent = &cells;
    return frame;
}

void SlidePickerIn(const PickerFrame& frame) {
    engine::Tween::Fade(*frame.blurBG, 1, 0.5).SetEase(engine::Ease::OutExpo);
    engine::Tween::Move(*frame.panel, frame.openRect->position(), 0.3)
        .SetEase(engine::Ease::OutExpo);
}

void SlidePickerOut(const PickerFrame& frame, std::function<void()> done) {
    auto* group = frame.blurBG->GetComponent<engine::gfx::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    engine::Tween::Move(*frame.panel, frame.closeRect->position(), 0.3)
        .SetEase(engine::Ease::InExpo);
    // The fade outlasts the 0.3 s slide, so done, which may destroy the frame, runs after the
    // panel has left.
    engine::Tween::Fade(*frame.blurBG, 0, 0.4)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete(std::move(done));
}

}  // namespace corvanta
