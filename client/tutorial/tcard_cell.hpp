#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {

// A card of the walk-through: the table's card object cut down to what the script does with
// it (dealt, turned face up, raised, lowered, laid on the table). Taps do nothing.
class TCardCell : public engine::Component {
  public:
    static constexpr const char* kTag = "TCardCell";

    TCardCell(const engine::gfx::Pictures& pictures, engine::gfx::Image& image, std::string code);

    const std::string& code() const { return card_; }
    engine::gfx::Image& card_img() const { return *card_img_.get(); }

    void ShowFace();
    // Raised by upFactor above the hand line; `upOrder` is the order of raising.
    void CardUP(float lineY, int upOrder);
    void CardDOWN(float lineY);
    engine::Tween tableSpreadAnimation(engine::Vec3 localTarget, engine::Vec2 size);

    float upFactor = 1.2f;
    bool isCardUp = false;
    bool cardAnimate = false;
    int upOrder = 0;
    int group = -1;

  private:
    const engine::gfx::Pictures& pictures_;
    engine::Handle<engine::gfx::Image> card_img_;
    std::string card_;
    engine::Tween upTween_;
};

// The face picture of a card code ("Cards/l-9"), the printed joker for a "j" code.
std::string CardFacePicture(const std::string& code);

}  // namespace corvanta
