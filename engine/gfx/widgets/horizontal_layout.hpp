#pragma once

#include "engine/core/component.hpp"

namespace engine::gfx {

enum class RowAlign { Left, Center, Right };

// Lines the active children up left to right with fixed spacing, centred vertically, before
// each frame is drawn. Disabling the component leaves the children where they are.
class HorizontalLayout : public Component {
  public:
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetPadding(float left, float right) { padLeft_ = left, padRight_ = right; }
    void SetAlign(RowAlign align) { align_ = align; }
    // Makes the node as wide as its row of children.
    void SetFitWidth(bool on) { fitWidth_ = on; }

    void Arrange();

  protected:
    void LateUpdate() override { Arrange(); }

  private:
    float spacing_ = 0, padLeft_ = 0, padRight_ = 0;
    RowAlign align_ = RowAlign::Left;
    bool fitWidth_ = false;
};

}  // namespace engine::gfx
