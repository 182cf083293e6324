#pragma once

#include <functional>
#include <string>

#include "client/look/ui/theme.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/text/text_block.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

// Shared building blocks every screen is made of, so the look stays consistent and changes
// in one place. Each makes its nodes as children of `parent`, centred unless moved. Where a
// generated picture is missing (tests without art) a plain colour stands in.
namespace corvanta::ui {

enum class ButtonStyle { Green, Gold, Red, Blue };

// Full-canvas dark veil behind a pop-up; it takes the presses meant for what lies under it.
engine::Node& Backdrop(engine::Node& parent);

// Rounded light panel of the given size.
engine::Node& Panel(engine::Node& parent, const engine::gfx::Pictures& pictures, engine::Vec2 size);

// Text in a box; sizes below kMinTextSize are raised to it.
engine::gfx::Text& Label(engine::Node& parent, std::string text, engine::Vec2 size,
                         int fontSize = kBodyTextSize, engine::gfx::Color color = kPanelText,
                         engine::gfx::HAlign align = engine::gfx::HAlign::Center);

// Bold title across the top of a panel of the given width.
engine::gfx::Text& Title(engine::Node& panel, std::string text, float panelWidth,
                         float panelHeight);

// A glossy button with a bold caption; at least kMinTouchSize tall.
engine::gfx::Button& TextButton(engine::Node& parent, const engine::gfx::Pictures& pictures,
                                std::string caption, engine::Vec2 size,
                                ButtonStyle style = ButtonStyle::Green);

// A round "X" at the panel's top-right corner.
engine::gfx::Button& CloseButton(engine::Node& panel, const engine::gfx::Pictures& pictures,
                                 engine::Vec2 panelSize);

// Screen backgrounds stretched over the canvas: the green felt table, the lobby gradient.
engine::Node& TableBackground(engine::Node& parent, const engine::gfx::Pictures& pictures);
engine::Node& LobbyBackground(engine::Node& parent, const engine::gfx::Pictures& pictures);

// A picture at its design size (its pixels over its pixels-per-unit), or `size` when given.
engine::gfx::Image& Picture(engine::Node& parent, const engine::gfx::Pictures& pictures,
                            std::string_view path, engine::Vec2 size = {});

// Backdrop, panel, title and close button of a pop-up; the caller fills `panel`.
struct PopupParts {
    engine::Node& root;
    engine::Node& panel;
    engine::gfx::Button& close;
};
PopupParts Popup(engine::Node& parent, const engine::gfx::Pictures& pictures, std::string title,
                 engine::Vec2 size);

// A pop-up that fades in as its panel comes in: `root`, the screen's own node, made to cover the
// canvas, transparent, over the backdrop; and below it the "popup" node of `size` that the screen
// moves or scales, holding the titled panel and its close button.
struct FadingPopupParts {
    engine::Node& popup;
    engine::Node& panel;
    engine::gfx::Text& title;
    engine::gfx::Button& close;
};
FadingPopupParts FadingPopup(engine::Node& root, const engine::gfx::Pictures& pictures,
                             std::string title, engine::Vec2 size);

// The same with the panel itself the part that moves: the list screens, which slide it in.
struct FadingPanelParts {
    engine::Node& panel;
    engine::gfx::Button& close;
};
FadingPanelParts FadingPanel(engine::Node& root, const engine::gfx::Pictures& pictures,
                             std::string title, engine::Vec2 size);

// A one-button message in the scene (where no system dialog can show): pressing the button
// removes it, then runs onButton. Returns the dialog's root.
engine::Node& MessageDialog(engine::Node& parent, const engine::gfx::Pictures& pictures,
                            std::string title, std::string message, std::string button,
                            std::function<void()> onButton);

}  // namespace corvanta::ui
