#include "engine/gfx/scene/scene_renderer.hpp"

#include <array>
#include <cmath>

#include "engine/core/component.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/scene/canvas_space.hpp"
#include "engine/gfx/scene/graphic.hpp"

namespace engine::gfx {

void SceneRenderer::Draw(const Node& root, Color clear) {
    renderer_.BeginFrame(clear);
    DrawNode(root, Affine3{}, 1.f);
    textures_.EndFrame();
}

void SceneRenderer::DrawNode(const Node& node, const Affine3& parentToWorld, float alpha) {
    if (!node.activeSelf()) return;
    const Affine3 toWorld = parentToWorld * node.LocalMatrix();
    const Affine toCanvas = DrawMap(toWorld);
    if (std::fabs(toCanvas.Determinant()) < 1e-6f) return;  // scaled to nothing or seen edge-on

    // One cast a component where three were: casting is most of the walk on a screen of many
    // nodes, and the walk runs every frame, changed or not.
    const CanvasGroup* group = nullptr;
    const RectMask* mask = nullptr;
    std::array<Graphic*, 6> graphics{};
    std::size_t count = 0;
    bool more = false;  // graphics past the array: looked up again when drawn
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        Component& c = node.component(i);
        if (auto* graphic = dynamic_cast<Graphic*>(&c)) {
            if (count < graphics.size()) {
                graphics[count++] = graphic;
            } else {
                more = true;
            }
        } else if (const auto* found = group ? nullptr : dynamic_cast<const CanvasGroup*>(&c)) {
            group = found;
        } else if (!mask) {
            mask = dynamic_cast<const RectMask*>(&c);
        }
    }
    if (group && group->enabled()) alpha *= group->alpha();
    if (alpha <= 0) return;

    const Box box = DrawBox(node.localRect());
    const auto draw = [&](Graphic& graphic) {
        if (!graphic.enabled()) return;
        scratch_.Clear();
        graphic.Draw(DrawContext{renderer_, textures_, toCanvas, box, alpha, scratch_});
    };
    if (!more) {
        for (std::size_t i = 0; i < count; ++i) draw(*graphics[i]);
    } else {
        for (std::size_t i = 0; i < node.componentCount(); ++i) {
            if (auto* graphic = dynamic_cast<Graphic*>(&node.component(i))) draw(*graphic);
        }
    }

    const bool clips = mask && mask->enabled();
    if (clips) renderer_.PushClip(Bounds(MapBox(toCanvas, box)));
    for (std::size_t i = 0; i < node.childCount(); ++i) DrawNode(node.child(i), toWorld, alpha);
    if (clips) renderer_.PopClip();
}

}  // namespace engine::gfx
