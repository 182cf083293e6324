#pragma once

#include "engine/core/canvas_units.hpp"
#include "engine/core/component.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/render/color.hpp"
#include "engine/gfx/widgets/image.hpp"

// Small placing helpers the screens' looks share.
namespace corvanta::ui {

inline void FullCanvas(engine::Node& node) {
    node.SetSize(engine::kCanvasSize);
}

inline void Place(engine::Node& node, float x, float y) {
    node.SetLocalPosition({x, y, 0});
}

// A plain coloured rectangle, the whole canvas unless sized.
inline engine::gfx::Image& Fill(engine::Node& parent, const char* name, engine::gfx::Color color,
                                engine::Vec2 size = engine::kCanvasSize) {
    engine::Node& node = parent.AddChild(name);
    node.SetSize(size);
    engine::gfx::Image& image = node.AddComponent<engine::gfx::Image>();
    image.SetColor(color);
    return image;
}

// Turns its node a little every frame while it is active: a loading spinner.
class Spin : public engine::Component {
  protected:
    void Update() override {
        engine::Vec3 angles = node().localEulerAngles();
        angles.z -= 3;
        node().SetLocalEulerAngles(angles);
    }
};

}  // namespace corvanta::ui
