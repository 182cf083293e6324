#pragma once

#include <string>

#include "client/look/ui/blocks.hpp"
#include "engine/core/component.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

class DashboardUI;

// A pop-up of the private tables: its panel slides in from the left while the whole fades in,
// and slides back out, fading, when closed; it is destroyed 0.4 s after closing starts.
class SlidingPopup : public engine::Component {
  public:
    static constexpr float kOffScreenX = -1250;

    // True opens (as the chooser does), false closes.
    void OpenScreen(bool open);
    bool closing() const { return closing_; }
    engine::Node& popup() const { return *popup_; }

  protected:
    explicit SlidingPopup(DashboardUI& dashboard) : dashboard_(dashboard) {}

    // Backdrop, panel, title and close button under this node; the panel starts off-screen.
    ui::PopupParts BuildFrame(std::string title, engine::Vec2 size);
    void Open(double panelSeconds, double fadeSeconds);

    DashboardUI& dashboard_;

  private:
    engine::Node* ui_ = nullptr;  // `_UI`, the fading group
    engine::Node* popup_ = nullptr;
    bool closing_ = false;
};

}  // namespace corvanta
