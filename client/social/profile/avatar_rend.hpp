/*
 * Declares the component behind a single cell of the avatar store. AvatarUI creates each cell,
 * hands it an AvatarVO through setDetails and reads the state back through avatarVO to order the
 * grid.
 */
#pragma once

#include "client/social/profile/avatar_catalogue.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine::gfx {
class Image;
class Particles;
class Text;
}  // namespace engine::gfx

namespace corvanta {

class AvatarUI;

// One avatar of the store: its picture, its price or "SELECT", the in-use marks, and the buy,
// in-use and watch-video buttons.
class AvatarRend : public engine::Component {
  public:
    // AvatarUI::LayOut adds its gap of 12 to these sizes, so cells repeat every 148 across and 226
    // down.
    static constexpr float kWidth = 136;
    static constexpr float kHeight = 214;

    explicit AvatarRend(AvatarUI& store) : store_(store) {}

    void setDetails(const AvatarVO& vo);
    void onBuy();
    void onWatchAd();

    // AvatarUI::UpdateStatus passes this very reference back into setDetails, which must therefore
    // cope with an argument that is _avatarVO itself.
    const AvatarVO& avatarVO() const { return _avatarVO; }
    bool inUse() const;
    // The accessors below dereference pointers that start out null, so call them only once those
    // are set.
    engine::Node& btnBuy() const { return *btnBuy_; }
    engine::Node& btnUsed() const { return *btnUsed_; }
    engine::Node& btnWatchAd() const { return *btnWatchAd_; }
    engine::Node& usedEffect() const { return *usedEffect_; }
    engine::Node& coinObj() const { return *coinObj_; }
    const engine::gfx::Text& priceText() const { return *priceText_; }
    const engine::gfx::Text& BuyText() const { return *BuyText_; }

  protected:
    void Awake() override;

  private:
    void Build();
    engine::Routine BuyWhenConnected();

    AvatarUI& store_;
    AvatarVO _avatarVO;
    engine::gfx::Image* avatar_ = nullptr;
    engine::gfx::Text* BuyText_ = nullptr;
    engine::gfx::Text* priceText_ = nullptr;
    engine::Node* coinObj_ = nullptr;
    engine::Node* usedEffect_ = nullptr;
    engine::Node* btnBuy_ = nullptr;
    engine::Node* btnUsed_ = nullptr;
    engine::Node* btnWatchAd_ = nullptr;
    engine::gfx::Particles* coins_ = nullptr;
};

}  // namespace corvanta
