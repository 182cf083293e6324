#include "engine/gfx/scene/scene_renderer.hpp"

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

    const auto* group = node.GetComponent<CanvasGroup>();
    if (group && group->enabled()) alpha *= group->alpha();
    if (alpha <= 0) return;

    const Box box = DrawBox(node.localRect());
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&node.component(i));
        if (!graphic || !graphic->enabled()) continue;
        scratch_.Clear();
        graphic->Draw(DrawContext{renderer_, textures_, toCanvas, box, alpha, scratch_});
    }

    const auto* mask = node.GetComponent<RectMask>();
    const bool clips = mask && mask->enabled();
    if (clips) renderer_.PushClip(Bounds(MapBox(toCanvas, box)));
    for (std::size_t i = 0; i < node.childCount(); ++i) DrawNode(node.child(i), toWorld, alpha);
    if (clips) renderer_.PopClip();
}

}  // namespace engine::gfx
