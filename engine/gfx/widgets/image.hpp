#pragma once

#include "engine/gfx/pictures/sprite.hpp"
#include "engine/gfx/scene/graphic.hpp"

namespace engine::gfx {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Radial360 };

// A picture filling the node's rect, tinted by its colour; with no picture, a solid colour.
// Sliced keeps a panel's 9-slice borders; Filled shows fillAmount of it (a level bar, or a
// timer ring emptying clockwise from 12 o'clock).
class Image : public Graphic {
  public:
    Image() = default;
    explicit Image(SpriteRef sprite, ImageType type = ImageType::Simple)
        : sprite_(std::move(sprite)), type_(type) {}

    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sizes the node to the picture in canvas units.
    void SetNativeSize();

    void Draw(const DrawContext& context) override;

  private:
    SpriteRef sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine::gfx
