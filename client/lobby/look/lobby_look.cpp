/*
 * Small builders that the lobby's screens use to assemble their widgets. Each adds its nodes under
 * the given parent and returns a reference to the component the caller is likely to adjust or
 * listen to, so that reference is good only while the node exists.
 */
#include "client/lobby/look/lobby_look.hpp"

#include "engine/gfx/widgets/image.hpp"

namespace corvanta::lobby_look {

using engine::gfx::Color;
using engine::gfx::Image;
using engine::gfx::Text;

void Place(engine::Node& node, float x, float y) {
    node.SetLocalPosition({x, y, 0});
}

Image& Fill(engine::Node& parent, std::string name, Color color, engine::Vec2 size) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.SetSize(size);
    Image& image = node.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Image& Box(engine::Node& parent, const engine::gfx::Pictures& pictures, std::string name,
           Color color, engine::Vec2 size) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.SetSize(size);
    Image& image =
        node.AddComponent<Image>(pictures.Find("Ui/panel"), engine::gfx::ImageType::Sliced);
    image.SetColor(color);
    return image;
}

Text& Heading(engine::Node& parent, std::string text, engine::Vec2 size, int fontSize,
              Color color) {
    Text& label = ui::Label(parent, std::move(text), size, fontSize, color);
    // This is a copy of the style; the changes reach the label only through SetStyle.
    engine::gfx::TextStyle style = label.style();
    style.bold = true;
    style.wrap = false;
    label.SetStyle(style);
    return label;
}

engine::gfx::Button& IconTile(engine::Node& parent, const engine::gfx::Pictures& pictures,
                              std::string name, std::string_view icon, std::string caption) {
    engine::Node& tile = parent.AddChild(std::move(name));
    tile.SetSize({112, 104});
    Image& face = Box(tile, pictures, "face", Color::Rgb(0x1d4f86), {76, 68});
    // Raised by 16, the face spans y = -18 to 50, leaving room for the caption, which spans -50 to
    // -22.
    Place(face.node(), 0, 16);
    face.SetRaycastTarget(false);
    Image& picture = ui::Picture(face.node(), pictures, icon, {44, 44});
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    Text& label = ui::Label(tile, std::move(caption), {144, 28}, ui::kMinTextSize, ui::kLightText);
    engine::gfx::TextStyle captionStyle = label.style();
    captionStyle.wrap = false;
    label.SetStyle(captionStyle);
    Place(label.node(), 0, -36);
    // The whole tile takes the press.
    Image& hit = tile.AddComponent<Image>();
    // Zero alpha keeps this image unseen while it still covers the tile, including the area around
    // the face and icon, which ignore presses.
    hit.SetColor(Color::Rgb(0x000000, 0));
    auto& button = tile.AddComponent<engine::gfx::Button>();
    // The button's visual feedback goes to the visible face, not to the transparent image.
    button.SetTargetGraphic(&face);
    return button;
}

// The amount starts out empty and the caller fills it in.
Text& ChipAmount(engine::Node& parent, const engine::gfx::Pictures& pictures, engine::Vec2 size,
                 int fontSize) {
    engine::Node& row = parent.AddChild("chips");
    row.SetSize(size);
    // The layout follows from the row's height. For a 200 by 50 row the icon is 40 wide and spans
    // -100 to -60; the amount is 152 wide, centred at 24, and spans -52 to 100, which leaves a gap
    // of 8.
    const float icon = size.y * 0.8f;
    Image& chip = ui::Picture(row, pictures, "Icon/chips", {icon, icon});
    chip.SetPreserveAspect(true);
    chip.SetRaycastTarget(false);
    Place(chip.node(), -size.x / 2 + icon / 2, 0);
    Text& amount = ui::Label(row, "", {size.x - icon - 8, size.y}, fontSize, ui::kGold,
                             engine::gfx::HAlign::Left);
    engine::gfx::TextStyle style = amount.style();
    style.bold = true;
    style.wrap = false;
    amount.SetStyle(style);
    Place(amount.node(), icon / 2 + 4, 0);
    amount.node().SetName("amount");
    return amount;
}

}  // namespace corvanta::lobby_look
