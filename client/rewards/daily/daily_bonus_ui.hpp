/*
 * Declares the daily bonus screen, which is reached in two ways: buttons and wheel callbacks drive
 * it from inside, and a video reward comes back through the DailyBonusPort override. Its widget
 * pointers are filled while Awake builds the node tree. The read-only accessors go straight
 * through those pointers, so they may be called only after Awake.
 */
#pragma once

#include <array>

#include "client/net/dispatch/screen_ports.hpp"
#include "client/rewards/rewards_host.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/particles.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

// A forward declaration is enough here, since this header only holds a pointer to the wheel and
// returns a reference; code that uses the wheel needs its full header.
class SpinWheel;

// The daily bonus screen: the prize wheel, then the collect pop-up with the day's amounts and
// a rewarded video for extra coins. Created by the dashboard while a bonus is due.
class DailyBonusUI : public engine::SingleInstance<DailyBonusUI>, public DailyBonusPort {
  public:
    // Public because the free chips pop-up shows the same notice when no video is ready.
    static constexpr const char* kNoVideo =
        "We are preparing reward video ads for you, Please try again later!";

    explicit DailyBonusUI(RewardsHost& host);

    void ShowWheel();
    void OnDailyOptionsClick(const std::string& key);
    void ShowCollectPopup(bool show);
    void earnRewardedCoinsResponse(std::int32_t bonus) override;

    SpinWheel& wheel() const { return *wheel_; }
    engine::Node& CollectPopup() const { return *collectPopup_; }
    const std::string& wheelBonusTxt() const { return wheelBonusTxt_->text(); }
    const std::string& dailyBonusTxt() const { return dailyBonusTxt_->text(); }
    const std::string& dayTxt() const { return dayTxt_->text(); }
    const std::string& totalText() const { return totalText_->text(); }
    const std::string& popupTitle() const { return popupTitle_->text(); }
    // Both queries read the node's own active flag, so they do not tell whether the pop-up around
    // it is in view.
    bool watchAdShown() const { return WatchAdBtn_->node().activeSelf(); }
    bool watchAdBonusShown() const { return WatchAdBonus_->activeSelf(); }
    std::string watchAdBonusText() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void BuildWheel();
    void BuildCollectPopup();
    void Landed();
    void Burst(int particles);
    engine::Routine CloseAfterCollect();

    // Held by reference, so the host must outlive this screen.
    RewardsHost& host_;
    // The pointers below refer to nodes and components in this screen's tree; they own nothing and
    // must not be deleted through.
    engine::Node* BgBlur_ = nullptr;
    engine::Node* Spinner_ = nullptr;
    SpinWheel* wheel_ = nullptr;
    engine::Node* popupShade_ = nullptr;
    engine::Node* collectPopup_ = nullptr;
    // The pop-up's parking place in local coordinates, saved when it is built and used as the
    // target when it slides out.
    engine::Vec3 oldPosCollectPopup_;
    engine::gfx::Particles* systemBlast_ = nullptr;
    engine::gfx::Text* DailyTitle_ = nullptr;
    engine::gfx::Text* popupTitle_ = nullptr;
    std::array<engine::Node*, 2> popupObj_{};
    engine::gfx::Button* collectBtn_ = nullptr;
    engine::gfx::Text* wheelBonusTxt_ = nullptr;
    engine::gfx::Text* dailyBonusTxt_ = nullptr;
    engine::gfx::Text* dayTxt_ = nullptr;
    engine::gfx::Text* totalText_ = nullptr;
    engine::gfx::Button* WatchAdBtn_ = nullptr;
    engine::Node* WatchAdBonus_ = nullptr;
};

}  // namespace corvanta
