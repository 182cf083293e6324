/*
 * Builds the nodes and widgets that screens are put together from. Small blocks come first, each
 * adding a child node with its components; pop-ups then stack a backdrop, a panel, a title and a
 * close button out of them. Pictures are looked up by path, and most blocks set a plain colour
 * when the lookup finds nothing. The functions hand back references to what they added to the
 * scene and keep no state of their own.
 */
#include "client/look/ui/blocks.hpp"

#include <algorithm>

#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta::ui {

// The engine's scene and widgets the blocks are made of.
using namespace engine;
using namespace engine::gfx;

namespace {

const char* ButtonPicture(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Gold:
            return "Ui/button-gold";
        case ButtonStyle::Red:
            return "Ui/button-red";
        case ButtonStyle::Blue:
            return "Ui/button-blue";
        case ButtonStyle::Green:
            break;
    }
    // Green leaves the switch by break, so it shares this return with any value outside the enum.
    // ButtonFallback works the same way, and a new style needs a case in both.
    return "Ui/button-green";
}

Color ButtonFallback(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Gold:
            return kGold;
        case ButtonStyle::Red:
            return Color::Rgb(0xc0392b);
        case ButtonStyle::Blue:
            return Color::Rgb(0x2e6fd0);
        case ButtonStyle::Green:
            break;
    }
    return Color::Rgb(0x2e9e4f);
}

Node& Stretched(Node& parent, const char* name, const Pictures& pictures, std::string_view path,
                Color fallback) {
    Node& n = parent.AddChild(name);
    n.SetSize(kCanvasSize);
    auto& image = n.AddComponent<Image>(pictures.Find(path));
    if (!image.sprite()) image.SetColor(fallback);
    return n;
}

}  // namespace

Node& Backdrop(Node& parent) {
    Node& n = parent.AddChild("backdrop");
    n.SetSize(kCanvasSize);
    n.AddComponent<Image>().SetColor(kBackdrop);
    return n;
}

Node& Panel(Node& parent, const Pictures& pictures, Vec2 size) {
    Node& n = parent.AddChild("panel");
    n.SetSize(size);
    auto& image = n.AddComponent<Image>(pictures.Find("Ui/panel"), ImageType::Sliced);
    if (!image.sprite()) image.SetColor(kPanelFace);
    return n;
}

Text& Label(Node& parent, std::string text, Vec2 size, int fontSize, Color color, HAlign align) {
    Node& n = parent.AddChild("label");
    n.SetSize(size);
    TextStyle style;
    style.size = std::max(kMinTextSize, fontSize);
    style.color = color;
    style.horizontal = align;
    auto& label = n.AddComponent<Text>(std::move(text), style);
    // Text lets presses through, so a tap on a caption reaches the button under it.
    label.SetRaycastTarget(false);
    return label;
}

Text& Title(Node& panel, std::string text, float panelWidth, float panelHeight) {
    // The 140 leaves 70 free on each side. The close button reaches 58 in from the right edge (30
    // + 56 / 2), so a long title stays clear of it.
    Text& title = Label(panel, std::move(text), {panelWidth - 140, 56}, kTitleTextSize);
    TextStyle style = title.style();
    style.bold = true;
    style.wrap = false;
    title.SetStyle(style);
    // Label names its node "label"; the new name lets the title be found by path.
    title.node().SetName("title");
    title.node().SetLocalPosition({0, panelHeight / 2 - 46, 0});
    return title;
}

Button& TextButton(Node& parent, const Pictures& pictures, std::string caption, Vec2 size,
                   ButtonStyle style) {
    Node& n = parent.AddChild("button");
    // Either side may be raised: {30, 20} becomes kMinTouchSize both ways. The caption below is
    // sized from the node, not from `size`, so it follows the raised value.
    n.SetSize({std::max(size.x, kMinTouchSize), std::max(size.y, kMinTouchSize)});
    auto& image = n.AddComponent<Image>(pictures.Find(ButtonPicture(style)), ImageType::Sliced);
    if (!image.sprite()) image.SetColor(ButtonFallback(style));
    auto& button = n.AddComponent<Button>();
    Text& text = Label(n, std::move(caption), {n.size().x - 16, n.size().y}, kButtonTextSize,
                       style == ButtonStyle::Gold ? kPanelText : kLightText);
    TextStyle s = text.style();
    s.bold = true;
    s.wrap = false;
    text.SetStyle(s);
    text.node().SetName("caption");
    text.node().SetLocalPosition({0, 3, 0});  // the picture's shadow lip sits below the face
    return button;
}

Button& CloseButton(Node& panel, const Pictures& pictures, Vec2 panelSize) {
    Node& n = panel.AddChild("close");
    n.SetSize({56, 56});
    n.SetLocalPosition({panelSize.x / 2 - 30, panelSize.y / 2 - 30, 0});
    auto& image = n.AddComponent<Image>(pictures.Find("Icon/close"));
    // The colour is set in both cases: grey with the icon, red for the bare square that stands in
    // for it.
    image.SetColor(image.sprite() ? Color::Rgb(0x6b7280) : Color::Rgb(0xc0392b));
    image.SetPreserveAspect(true);
    return n.AddComponent<Button>();
}

Node& TableBackground(Node& parent, const Pictures& pictures) {
    return Stretched(parent, "felt", pictures, "Table/felt", kFelt);
}

Node& LobbyBackground(Node& parent, const Pictures& pictures) {
    return Stretched(parent, "lobby", pictures, "Lobby/background", kNavy);
}

Image& Picture(Node& parent, const Pictures& pictures, std::string_view path, Vec2 size) {
    SpriteRef sprite = pictures.Find(path);
    // The node is named after the last part of the path, "Ui/panel" giving "panel". Without a
    // slash, rfind returns npos, and adding 1 wraps to 0, so the whole path is used.
    Node& n = parent.AddChild(std::string(path.substr(path.rfind('/') + 1)));
    auto& image = n.AddComponent<Image>(sprite);
    if (size.x > 0 && size.y > 0) {
        n.SetSize(size);
    } else if (sprite) {
        image.SetNativeSize();
    }
    return image;
}

namespace {

// Holds references only; the nodes belong to the scene tree, so the parts are good for as long as
// the panel is.
struct TitledPanel {
    Node& panel;
    Text& title;
    Button& close;
};
TitledPanel Titled(Node& parent, const Pictures& pictures, std::string title, Vec2 size) {
    Node& panel = Panel(parent, pictures, size);
    Text& text = Title(panel, std::move(title), size.x, size.y);
    Button& close = CloseButton(panel, pictures, size);
    return {panel, text, close};
}

// A pop-up's root over the whole canvas and its backdrop; `alpha` 0 for one that fades in.
void Veiled(Node& root, float alpha) {
    root.SetSize(kCanvasSize);
    // The group sits on the root, so one alpha covers the backdrop and everything the callers add
    // afterwards. The backdrop goes in first to lie beneath the panel.
    root.AddComponent<CanvasGroup>().SetAlpha(alpha);
    Backdrop(root);
}

}  // namespace

PopupParts Popup(Node& parent, const Pictures& pictures, std::string title, Vec2 size) {
    Node& root = parent.AddChild("popup");
    Veiled(root, 1);
    const TitledPanel parts = Titled(root, pictures, std::move(title), size);
    return {root, parts.panel, parts.close};
}

FadingPopupParts FadingPopup(Node& root, const Pictures& pictures, std::string title, Vec2 size) {
    Veiled(root, 0);
    // This extra node lets a screen move or scale the panel while the backdrop, its sibling, stays
    // put.
    Node& popup = root.AddChild("popup");
    popup.SetSize(size);
    const TitledPanel parts = Titled(popup, pictures, std::move(title), size);
    return {popup, parts.panel, parts.title, parts.close};
}

FadingPanelParts FadingPanel(Node& root, const Pictures& pictures, std::string title, Vec2 size) {
    Veiled(root, 0);
    const TitledPanel parts = Titled(root, pictures, std::move(title), size);
    return {parts.panel, parts.close};
}

Node& MessageDialog(Node& parent, const Pictures& pictures, std::string title, std::string message,
                    std::string button, std::function<void()> onButton) {
    // The parts are placed to fit 340 in height, measured from the centre: title 96 to 152,
    // message -65 to 85, button -142 to -78. Check these ranges before changing a size or an
    // offset.
    const Vec2 size{640, 340};
    PopupParts popup = Popup(parent, pictures, std::move(title), size);
    popup.root.SetName("dialog");
    popup.close.node().SetActive(false);  // one way out: the button
    Label(popup.panel, std::move(message), {size.x - 80, 150}).node().SetLocalPosition({0, 10, 0});
    Button& ok = TextButton(popup.panel, pictures, std::move(button), {200, 64});
    ok.node().SetLocalPosition({0, -size.y / 2 + 60, 0});
    // A handle rather than a reference, as the listener must be able to tell that the dialog has
    // gone; get() then gives null.
    Handle<Node> root(popup.root);
    ok.onClick().AddListener([root, onButton = std::move(onButton)] {
        Node* dialog = root.get();
        if (!dialog || dialog->destroyRequested()) return;  // a second tap in the same frame
        // Requested before the callback runs, so a press that comes in later finds
        // destroyRequested() set and onButton cannot run twice.
        Destroy(*dialog);
        // An empty std::function would throw when called, so a dialog without a callback just
        // closes.
        if (onButton) onButton();
    });
    return popup.root;
}

}  // namespace corvanta::ui
