#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "client/rewards/rewards_host.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

// The prize wheel: eight segments, spun once by an angle fixed by the server's segment number.
// Its node turns; the pointer and the spin button beside it do not.
class SpinWheel : public engine::SingleInstance<SpinWheel> {
  public:
    static constexpr float kRadius = 250;

    explicit SpinWheel(RewardsHost& host);

    void SetPrizeText();
    void OnSpinBtnClick();
    void StopSpinning();

    // Set by the screen: the pointer and the spin button it placed over the wheel.
    engine::Node* PIN = nullptr;
    engine::gfx::Button* spinBTN = nullptr;
    float speed = 20;                 // time scale of the spin
    std::function<void()> onLanded;   // the prize is known (texts)
    std::function<void()> onStopped;  // 0.6 s later (the collect pop-up)

    const std::vector<double>& prize() const { return prize_; }
    double prizeValue() const { return prizeValue_; }
    std::int32_t index() const { return index_; }
    bool spinning() const { return spinning_; }
    const std::array<engine::gfx::Text*, 8>& prizes_Text() const { return prizes_Text_; }

  protected:
    void Awake() override;

  private:
    engine::Routine Spin(double turn, double duration);

    RewardsHost& host_;
    std::vector<double> prize_;
    std::array<engine::gfx::Text*, 8> prizes_Text_{};
    double prizeValue_ = 0;
    std::int32_t index_ = 0;
    bool spinning_ = false;
};

}  // namespace corvanta
