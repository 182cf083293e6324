#pragma once

#include "engine/core/component.hpp"
#include "engine/gfx/render/color.hpp"
#include "engine/gfx/render/geometry.hpp"
#include "engine/gfx/render/mesh.hpp"

namespace engine::gfx {

class Renderer;
class TextureCache;

// What a graphic needs to draw itself this frame.
struct DrawContext {
    Renderer& renderer;
    TextureCache& textures;
    Affine toCanvas;  // the node's flipped own space onto canvas pixels
    Box box;          // the node's rect in that space
    float alpha;      // product of the canvas groups above
    Mesh& scratch;    // reused between graphics, cleared before use
};

// A drawable component; the one of a node a ray can hit.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color color) { Assign(color_, color); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // A widget's state look (pressed, disabled), multiplied into the colour.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { Assign(stateTint_, tint); }

    virtual void Draw(const DrawContext& context) = 0;

  protected:
    // Sets a property that changes what is drawn.
    template <class T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SceneChanged();
    }

    // The colour with the groups' alpha applied.
    Color Tint(const DrawContext& context) const {
        return (color_ * stateTint_).WithAlpha(context.alpha);
    }

  private:
    Color color_;
    Color stateTint_;
    bool raycastTarget_ = true;
};

}  // namespace engine::gfx
