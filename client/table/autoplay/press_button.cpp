/*
 * Clicks a named button below a screen through the button's own handler.
 */
#include "client/table/autoplay/press_button.hpp"

#include "engine/gfx/widgets/button.hpp"

namespace corvanta::autoplay {

bool PressButton(const engine::Node& screen, std::string_view name) {
    for (engine::gfx::Button* button : screen.GetComponentsInChildren<engine::gfx::Button>()) {
        // A namesake that takes no press is passed over for a later one.
        if (button->node().name() != name || !button->IsInteractable()) continue;
        button->OnPointerClick(engine::gfx::PointerEvent{});
        return true;
    }
    return false;
}

}  // namespace corvanta::autoplay
