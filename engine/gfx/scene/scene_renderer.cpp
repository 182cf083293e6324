/*
 * Walks the node tree depth first, handing each node's world matrix and accumulated alpha down as
 * arguments, so one sibling's values never reach another. A node draws its own enabled graphics
 * before its children, which therefore land on top. RoleOf sorts components by class through two
 * caches that outlive the frame.
 */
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
    // The return skips the children as well, even one whose own turn would face it to the viewer
    // again.
    if (std::fabs(toCanvas.Determinant()) < 1e-6f) return;  // scaled to nothing or seen edge-on

    const CanvasGroup* group = nullptr;
    const RectMask* mask = nullptr;
    std::array<Graphic*, 6> graphics{};
    std::size_t count = 0;
    bool more = false;  // graphics past the array: looked up again when drawn
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        Component& c = node.component(i);
        switch (RoleOf(c)) {
            case Role::Graphic:
                if (count < graphics.size()) {
                    graphics[count++] = static_cast<Graphic*>(&c);
                } else {
                    more = true;
                }
                break;
            case Role::Group:
                if (!group) group = static_cast<const CanvasGroup*>(&c);
                break;
            case Role::Mask:
                if (!mask) mask = static_cast<const RectMask*>(&c);
                break;
            case Role::Other:
                break;
        }
    }
    // Multiplied in before anything is drawn, so a group also fades the graphics on its own node.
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
        // With more than six graphics the array is ignored and the components are walked again, so
        // none is drawn twice or out of order.
        for (std::size_t i = 0; i < node.componentCount(); ++i) {
            Component& c = node.component(i);
            if (RoleOf(c) == Role::Graphic) draw(static_cast<Graphic&>(c));
        }
    }

    const bool clips = mask && mask->enabled();
    // Pushed after the node's own graphics, so the mask cuts only what its children draw.
    if (clips) renderer_.PushClip(Bounds(MapBox(toCanvas, box)));
    for (std::size_t i = 0; i < node.childCount(); ++i) DrawNode(node.child(i), toWorld, alpha);
    if (clips) renderer_.PopClip();
}

SceneRenderer::Role SceneRenderer::RoleOf(const Component& component) {
    // Casting every component of every node each frame was most of the walk's cost.
    const std::type_info* type = &typeid(component);
    RoleSlot& slot =
        recentRoles_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recentRoles_.size()];
    // Classes can share a slot; the pointer check then fails, the map answers and the slot passes
    // to the latest class.
    if (slot.type == type) return slot.role;
    if (auto it = roles_.find(type); it != roles_.end()) {
        slot = {type, it->second};
        return it->second;
    }
    Role role = Role::Other;
    // Reached once for each class; the casts also match classes derived from Graphic.
    if (dynamic_cast<const Graphic*>(&component)) {
        role = Role::Graphic;
    } else if (dynamic_cast<const CanvasGroup*>(&component)) {
        role = Role::Group;
    } else if (dynamic_cast<const RectMask*>(&component)) {
        role = Role::Mask;
    }
    roles_.emplace(type, role);
    slot = {type, role};
    return role;
}

}  // namespace engine::gfx
