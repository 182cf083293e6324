/*
 * Declares the pop-up that gathers seats, target and boot value for a new private table. The
 * widget pointers are filled by Awake, so init, the handlers and the accessors that dereference
 * them need Awake to have run.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "client/lobby/private_tables/sliding_popup.hpp"
#include "engine/gfx/widgets/slider.hpp"
#include "engine/gfx/widgets/text.hpp"
#include "engine/gfx/widgets/toggle.hpp"

namespace corvanta {

// Makes a private table: seats, target and boot value, then "MPR".
class CreateTable : public SlidingPopup {
  public:
    explicit CreateTable(DashboardUI& dashboard) : SlidingPopup(dashboard) {}

    // Opens the pop-up and offers the boot values the player can pay.
    void init();
    // Recomputes the slider's range from the current coins and puts the slider back to its
    // starting value.
    void onModeSelection();
    void onSliderUpdate();
    void OnPlayOptionsClick();

    double bv() const { return bv_; }
    const std::vector<engine::gfx::Toggle*>& playersToggle() const { return playersToggle_; }
    const std::vector<engine::gfx::Toggle*>& pointsToggle() const { return pointsToggle_; }
    const std::vector<engine::gfx::Text*>& targetPointsTxt() const { return targetPointsTxt_; }
    engine::gfx::Slider& slider() const { return *slider_; }
    const engine::gfx::Text& entryTxt() const { return *entryTxt_; }
    bool createAdShown() const { return createAdObj_->activeSelf(); }

  protected:
    void Awake() override;

  private:
    std::int32_t SeatCount() const;
    double Target() const;

    std::vector<engine::gfx::Toggle*> playersToggle_;
    std::vector<engine::gfx::Toggle*> pointsToggle_;
    std::vector<engine::gfx::Text*> targetPointsTxt_;
    engine::gfx::Slider* slider_ = nullptr;
    engine::gfx::Text* entryTxt_ = nullptr;
    engine::Node* createAdObj_ = nullptr;
    // The boot value sent with the request, kept by onSliderUpdate; it stays 0 while the config
    // lists no boot values.
    double bv_ = 0;
};

}  // namespace corvanta
