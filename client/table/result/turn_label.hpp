#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/vec.hpp"

namespace engine::gfx {
class Text;
}

namespace corvanta {

// The word over a seat that went out: it flies to the middle of the table, grows a little and
// is gone when it lands.
class TurnLabel : public engine::Component {
  public:
    static constexpr int kWentOut = 1;
    static constexpr int kRummyOut = 2;

    void SetTitle(int index);
    // Flies to `target` (its parent's space) over `seconds`, then destroys itself.
    void MoveTransformTarget(float seconds, engine::Vec3 target);
    const std::string& title() const;

  protected:
    void Awake() override;

  private:
    engine::gfx::Text* text_ = nullptr;
};

}  // namespace corvanta
