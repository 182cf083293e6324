#pragma once

#include <functional>
#include <string>

#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/text/text_block.hpp"
#include "engine/gfx/ui/theme.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

// Shared building blocks every screen is made of, so the look stays consistent and changes
// in one place. Each makes its nodes as children of `parent`, centred unless moved. Where a
// generated picture is missing (tests without art) a plain colour stands in.
namespace engine::gfx::ui {

enum class ButtonStyle { Green, Gold, Red, Blue };

// Full-canvas dark veil behind a pop-up; it takes the presses meant for what lies under it.
Node& Backdrop(Node& parent);

// Rounded light panel of the given size.
Node& Panel(Node& parent, const Pictures& pictures, Vec2 size);

// Text in a box; sizes below kMinTextSize are raised to it.
Text& Label(Node& parent, std::string text, Vec2 size, int fontSize = kBodyTextSize,
            Color color = kPanelText, HAlign align = HAlign::Center);

// Bold title across the top of a panel of the given width.
Text& Title(Node& panel, std::string text, float panelWidth, float panelHeight);

// A glossy button with a bold caption; at least kMinTouchSize tall.
Button& TextButton(Node& parent, const Pictures& pictures, std::string caption, Vec2 size,
                   ButtonStyle style = ButtonStyle::Green);

// A round "X" at the panel's top-right corner.
Button& CloseButton(Node& panel, const Pictures& pictures, Vec2 panelSize);

// Screen backgrounds stretched over the canvas: the green felt table, the lobby gradient.
Node& TableBackground(Node& parent, const Pictures& pictures);
Node& LobbyBackground(Node& parent, const Pictures& pictures);

// A picture at its design size (its pixels over its pixels-per-unit), or `size` when given.
Image& Picture(Node& parent, const Pictures& pictures, std::string_view path, Vec2 size = {});

// Backdrop, panel, title and close button of a pop-up; the caller fills `panel`.
struct PopupParts {
    Node& root;
    Node& panel;
    Button& close;
};
PopupParts Popup(Node& parent, const Pictures& pictures, std::string title, Vec2 size);

// A one-button message in the scene (where no system dialog can show): pressing the button
// removes it, then runs onButton. Returns the dialog's root.
Node& MessageDialog(Node& parent, const Pictures& pictures, std::string title, std::string message,
                    std::string button, std::function<void()> onButton);

}  // namespace engine::gfx::ui
