/*
 * Declares the gift tile, which keeps its own copy of the gift record and is tied to its screen in
 * both directions: it listens to the screen's event while enabled and writes the screen's
 * selection when tapped.
 */
#pragma once

#include <array>

#include "client/model/records/feedbacks.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace engine::gfx {
class Image;
class Text;
}  // namespace engine::gfx

namespace corvanta {

class GiftScreen;

// One gift of the gift screen: its picture and price; tapping selects it.
class GiftRend : public engine::Component {
  public:
    GiftRend(GiftScreen& screen, const engine::gfx::Pictures& pictures);

    void Init(const GiftVo& data);
    void OnBuy();
    void SelectCell(GiftRend* selected);
    bool isSelect() const { return isSelect_; }
    void setIsSelect(bool on);
    const GiftVo& data() const { return data_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Held by reference, as are the pictures, so both must outlive the cell.
    GiftScreen& screen_;
    const engine::gfx::Pictures& pictures_;
    engine::gfx::Image* BG_ = nullptr;
    std::array<engine::gfx::SpriteRef, 2> BGSprites_;  // selected, unselected
    engine::gfx::Image* GiftIcon_ = nullptr;
    engine::gfx::Text* priceText_ = nullptr;
    GiftVo data_;            // "_data"
    bool isSelect_ = false;  // "_isSelect"
    // Refreshed on each enable, since OnDisable gives the previous subscription up.
    engine::SubscriptionId subscription_ = 0;
};

}  // namespace corvanta
