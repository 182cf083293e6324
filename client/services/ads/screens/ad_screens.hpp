#pragma once

#include <functional>
#include <string>

#include "client/services/ads/ad_format.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

// A development full-screen advert (interstitial or app-open): the house advert with a close
// button.
class HouseAdvertUI : public engine::SingleInstance<HouseAdvertUI> {
  public:
    HouseAdvertUI(const engine::gfx::Pictures& pictures, AdShowing showing);
    void Close();
    engine::gfx::Button* closeButton() const { return close_; }

  protected:
    void Awake() override;

  private:
    const engine::gfx::Pictures& pictures_;
    AdShowing showing_;
    engine::gfx::Button* close_ = nullptr;
    bool closed_ = false;
};

// A development rewarded video: a countdown that earns the reward only when it reaches its end;
// closing it earlier pays nothing.
class RewardedVideoUI : public engine::SingleInstance<RewardedVideoUI> {
  public:
    static constexpr double kLength = 5;  // seconds of "video"

    RewardedVideoUI(const engine::gfx::Pictures& pictures, AdShowing showing);
    void Close();
    bool watchedToEnd() const { return watched_; }
    double secondsLeft() const { return left_; }
    engine::gfx::Button* closeButton() const { return close_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine Play();
    void Show();

    const engine::gfx::Pictures& pictures_;
    AdShowing showing_;
    engine::gfx::Button* close_ = nullptr;
    engine::gfx::Text* countdown_ = nullptr;
    engine::gfx::Text* hint_ = nullptr;
    engine::Node* bar_ = nullptr;
    double left_ = kLength;
    bool watched_ = false;
    bool closed_ = false;
};

// The development stand-in for the consent form.
class ConsentFormUI : public engine::SingleInstance<ConsentFormUI> {
  public:
    ConsentFormUI(const engine::gfx::Pictures& pictures,
                  std::function<void(bool consented)> dismissed);
    void Answer(bool consented);

  protected:
    void Awake() override;

  private:
    const engine::gfx::Pictures& pictures_;
    std::function<void(bool)> dismissed_;
};

// The banner strip, drawn while AdMob reports a banner shown.
class BannerView : public engine::SingleInstance<BannerView> {
  public:
    void Show(bool shown, BannerPosition position, bool loaded);

  protected:
    void Awake() override;

  private:
    engine::gfx::Text* text_ = nullptr;
};

}  // namespace corvanta
