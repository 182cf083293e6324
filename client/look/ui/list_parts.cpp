/*
 * Assembles the two parts that list screens share, a scrolling list and a text input, from engine
 * widgets and the Label block. Each function builds a node at the given place, adds its children
 * and connects them to the widget that drives them.
 */
#include "client/look/ui/list_parts.hpp"

#include <utility>

#include "client/look/ui/blocks.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta::ui {

using engine::gfx::Color;

ScrollListParts ScrollList(engine::Node& parent, std::string name, engine::Vec2 size,
                           engine::Vec3 at) {
    engine::Node& viewport = parent.AddChild(std::move(name));
    viewport.SetSize(size);
    viewport.SetLocalPosition(at);
    viewport.AddComponent<engine::gfx::Image>().SetColor(Color::Rgb(0x000000, 18));
    viewport.AddComponent<engine::gfx::RectMask>();
    auto& scroll = viewport.AddComponent<engine::gfx::ScrollRect>();
    engine::Node& content = viewport.AddChild("Content");
    // With the pivot at the top centre and the position at the viewport's upper edge (y = 200 for
    // a height of 400), content grows downwards. Its height starts at 0, so whoever adds rows has
    // to set it.
    content.SetPivot({0.5f, 1});
    content.SetSize({size.x, 0});
    content.SetLocalPosition({0, size.y / 2, 0});
    scroll.SetContent(&content);
    return {viewport, scroll, content};
}

engine::gfx::InputField& TextField(engine::Node& parent, const engine::gfx::Pictures& pictures,
                                   std::string name, std::string hint, engine::Vec2 size,
                                   engine::Vec3 at, int fontSize, float inset) {
    engine::Node& box = parent.AddChild(std::move(name));
    box.SetSize(size);
    box.SetLocalPosition(at);
    auto& face = box.AddComponent<engine::gfx::Image>(pictures.Find("Ui/input"),
                                                      engine::gfx::ImageType::Sliced);
    if (!face.sprite()) face.SetColor(Color::Rgb(0xffffff));
    // The inset is the total for both sides: a width of 300 with an inset of 24 gives 276 of text,
    // 12 in from each edge.
    const engine::Vec2 textSize{size.x - inset, size.y - 4};
    engine::gfx::Text& typed =
        Label(box, "", textSize, fontSize, kPanelText, engine::gfx::HAlign::Left);
    // Same box, size and alignment as the typed text, so the hint stands exactly where typing will
    // appear.
    engine::gfx::Text& placeholder = Label(box, std::move(hint), textSize, fontSize,
                                           Color::Rgb(0x8a8f98), engine::gfx::HAlign::Left);
    return box.AddComponent<engine::gfx::InputField>(&typed, &placeholder);
}

}  // namespace corvanta::ui
