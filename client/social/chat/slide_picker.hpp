#pragma once

#include <functional>
#include <string>

#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"

// What the phrase and emoji pickers share: a backdrop that fades in, a panel that slides in
// from the right edge over the table, and the slide back out.
namespace corvanta {

struct PickerFrame {
    engine::Node* blurBG = nullptr;     // "_blurBG"
    engine::Node* panel = nullptr;      // "_Obj"
    engine::Node* openRect = nullptr;   // "_openRect"
    engine::Node* closeRect = nullptr;  // "_closeRect"
    engine::Node* cellParent = nullptr;
};

inline constexpr engine::Vec2 kPickerPanelSize{420, 600};

// Builds the frame under `root`, the panel off-screen; the backdrop and the close button call
// `onClose`.
PickerFrame BuildPickerFrame(engine::Node& root, const engine::gfx::Pictures& pictures,
                             std::string title, std::function<void()> onClose);
void SlidePickerIn(const PickerFrame& frame);
// The backdrop stops taking presses at once; `done` runs when it has faded out.
void SlidePickerOut(const PickerFrame& frame, std::function<void()> done);

}  // namespace corvanta
