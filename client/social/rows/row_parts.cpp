/*
 * Builds the small widgets that rows of the social lists share and shortens names to fit them.
 * Each builder adds its widget under the given parent, places it and returns a reference for
 * further changes. Texts, pictures and dots are taken out of raycasts, so only the buttons made
 * here take presses themselves.
 */
#include "client/social/rows/row_parts.hpp"

namespace corvanta::social_row {

using engine::gfx::Color;
using engine::gfx::Image;
using engine::gfx::Text;

Text& Line(engine::Node& parent, std::string text, engine::Vec2 size, engine::Vec3 at, int fontSize,
           Color color, engine::gfx::HAlign align, bool bold) {
    Text& label = ui::Label(parent, std::move(text), size, fontSize, color, align);
    // Only wrap and bold are changed on the label's current style, so the rest of what ui::Label
    // set is kept.
    engine::gfx::TextStyle style = label.style();
    style.wrap = false;
    style.bold = bold;
    label.SetStyle(style);
    label.SetRaycastTarget(false);
    label.node().SetLocalPosition(at);
    return label;
}

IMGLoader& Face(engine::Node& parent, const engine::gfx::Pictures& pictures,
                const PictureServices& services, float size, engine::Vec3 at) {
    engine::Node& node = parent.AddChild("Picture");
    node.SetSize({size, size});
    node.SetLocalPosition(at);
    Image& face = node.AddComponent<Image>(pictures.Find("Profile/default"));
    face.SetRaycastTarget(false);
    Image& spinner = ui::Picture(node, pictures, "Ui/spinner", {size / 2, size / 2});
    spinner.SetRaycastTarget(false);
    // Starts hidden; the node is handed to IMGLoader along with the picture.
    spinner.node().SetActive(false);
    return node.AddComponent<IMGLoader>(face, &spinner.node(), services);
}

engine::Node& Dot(engine::Node& parent, const engine::gfx::Pictures& pictures, engine::Vec3 at,
                  Color color) {
    Image& dot = ui::Picture(parent, pictures, "Ui/circle", {16, 16});
    dot.SetColor(color);
    dot.SetRaycastTarget(false);
    dot.node().SetLocalPosition(at);
    return dot.node();
}

engine::gfx::Button& SmallButton(engine::Node& parent, const engine::gfx::Pictures& pictures,
                                 const std::string& name, std::string caption, engine::Vec2 size,
                                 engine::Vec3 at, ui::ButtonStyle style) {
    engine::gfx::Button& button = ui::TextButton(parent, pictures, std::move(caption), size, style);
    button.node().SetName(name);
    button.node().SetLocalPosition(at);
    if (Text* text = button.node().GetComponentInChildren<Text>()) text->SetFontSize(20);
    return button;
}

// Counts UTF-8 characters, not bytes, and cuts only where a character starts, so none is split.
// The ellipsis comes on top of the limit: with maxChars 5, "Charles" becomes "Charl" plus the
// ellipsis, while a name of exactly 5 comes back unchanged.
std::string FitName(const std::string& name, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (++chars > maxChars) return name.substr(0, i) + "\u2026";
    }
    return name;
}

}  // namespace corvanta::social_row
