#pragma once

#include <string>

#include "client/rewards/rewards_host.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// The free chips pop-up: a rewarded video in exchange for a chip bonus the server credits.
class FreeChips : public engine::SingleInstance<FreeChips> {
  public:
    explicit FreeChips(RewardsHost& host);

    void OnBtnClick(const std::string& key);
    void OpenScreen(bool open);
    bool earnCoins() const { return earnCoins_; }
    engine::Node& popup() const { return *popup_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    RewardsHost& host_;
    engine::Node* popup_ = nullptr;
    engine::Node* particles_ = nullptr;
    bool earnCoins_ = false;
    bool closing_ = false;
};

}  // namespace corvanta
