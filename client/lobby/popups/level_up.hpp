#pragma once

#include <string>

#include "engine/core/single_instance.hpp"
#include "engine/gfx/widgets/animator.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

class DashboardUI;

// The level-up pop-up: the new level, the bonus earned, and a rewarded video for more coins.
class LevelUP : public engine::SingleInstance<LevelUP> {
  public:
    explicit LevelUP(DashboardUI& dashboard);

    void onOptionClick(const std::string& key);
    void earnRewardedChipsFromGift();
    void CompleteAnimation();
    double amount() const { return amount_; }
    const std::string& levelText() const { return levelTxt_->text(); }
    const std::string& bonusText() const { return bonusTxt_->text(); }

  protected:
    void Awake() override;

  private:
    void Build();
    void Close();

    DashboardUI& dashboard_;
    double amount_ = 0;
    engine::gfx::Text* levelTxt_ = nullptr;
    engine::gfx::Text* bonusTxt_ = nullptr;
    engine::gfx::Animator* animator_ = nullptr;
};

}  // namespace corvanta
