/*
 * Builds one option of a toggle group from a grey face, a gold check of the same size and a
 * caption, then ties them to a toggle.
 */
#include "client/lobby/look/choice_toggle.hpp"

#include "client/lobby/look/lobby_look.hpp"

namespace corvanta::lobby_look {

ChoiceToggle MakeChoiceToggle(engine::Node& parent, const engine::gfx::Pictures& pictures,
                              std::string name, std::string caption, engine::Vec2 size,
                              engine::gfx::ToggleGroup& group) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.SetSize(size);
    engine::gfx::Image& face = Box(node, pictures, "face", engine::gfx::Color::Rgb(0xd9dee6), size);
    engine::gfx::Image& check = Box(node, pictures, "check", ui::kGold, size);
    // The check covers the whole face, so it is kept from catching presses itself.
    check.SetRaycastTarget(false);
    engine::gfx::Text& label =
        Heading(node, std::move(caption), size, ui::kBodyTextSize, ui::kPanelText);
    auto& toggle = node.AddComponent<engine::gfx::Toggle>();
    toggle.SetTargetGraphic(&face);
    toggle.SetCheckmark(&check.node());
    toggle.SetGroup(&group);
    // Both members are references to components on the new node, so they must not be used after it
    // is destroyed.
    return {toggle, label};
}

}  // namespace corvanta::lobby_look
