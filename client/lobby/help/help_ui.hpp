#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/lobby/host/lobby_host.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/pointer_event.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {

// The rules, five pages side by side behind a scroll position: back and next buttons, a
// swipe, a dot per page and a close button.
class HelpUI : public engine::SingleInstance<HelpUI>,
               public engine::gfx::PointerDownHandler,
               public engine::gfx::PointerUpHandler {
  public:
    static constexpr float kPageWidth = 920;
    static constexpr float kSwipe = 150;  // pixels a swipe must travel to turn the page

    // `hideBanner` (may be empty) hides the table's banner advert while the rules show.
    HelpUI(LobbyHost& host, std::function<void()> hideBanner);

    void OnHelpBtnClick(const std::string& key);
    void moveRuleScreen(float value);

    std::int32_t noOfPage() const { return noOfPage_; }
    std::int32_t page() const { return page_; }
    float scrollValue() const { return sb_; }
    const std::vector<engine::gfx::Image*>& Rounds() const { return rounds_; }

    void OnPointerDown(const engine::gfx::PointerEvent& event) override;
    void OnPointerUp(const engine::gfx::PointerEvent& event) override;

    static constexpr engine::gfx::Color kDotOther = engine::gfx::Color::Rgb(0xb8c2d0);
    static constexpr engine::gfx::Color kDotCurrent = engine::gfx::Color::Rgb(0xe0a526);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Build();
    void ScrollTo(float target);
    void Close();

    LobbyHost& host_;
    std::function<void()> hideBanner_;
    engine::Node* ui_ = nullptr;
    engine::Node* popup_ = nullptr;
    engine::Node* closeBtn_ = nullptr;
    engine::Node* strip_ = nullptr;
    std::vector<engine::gfx::Image*> rounds_;
    std::int32_t noOfPage_ = 0;
    std::int32_t page_ = 0;
    std::int32_t lastPage_ = 0;
    float sb_ = 0;
    float value_ = 0;
    engine::Vec2 firstPos_, secondPos_;
    float resultPos_ = 0;
    bool closing_ = false;
    engine::Tween scroll_;
};

}  // namespace corvanta
