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
    void SetSprite(SpriteRef sprite) { Assign(sprite_, sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { Assign(type_, type); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { Assign(fillMethod_, method); }
    float fillAmount() const { return fillAmount_; }
    // A timer ring moving on by less than its drawn step changes nothing that shows.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { Assign(preserveAspect_, on); }

    // Sizes the node to the picture in canvas units.
    void SetNativeSize();

    void Draw(const DrawContext& context) override;

  private:
    SpriteRef sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    float drawnFill_ = 1;  // the amount and the steps of a turn of the pie last drawn
    float drawnFillSteps_ = 0;
    bool preserveAspect_ = false;
};

}  // namespace engine::gfx
