#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/node.hpp"
#include "engine/gfx/render/mesh.hpp"
#include "engine/gfx/render/renderer.hpp"
#include "engine/gfx/render/texture_cache.hpp"

namespace engine::gfx {

// Draws a node tree: tree order is draw order, canvas-group alpha multiplies down the tree,
// inactive and collapsed (scale 0, or edge-on) subtrees draw nothing, RectMasks clip.
class SceneRenderer {
  public:
    SceneRenderer(Renderer& renderer, TextureCache& textures)
        : renderer_(renderer), textures_(textures) {}

    void Draw(const Node& root, Color clear);

  private:
    enum class Role : std::uint8_t { Other, Graphic, Group, Mask };

    void DrawNode(const Node& node, const Affine3& parentToWorld, float alpha);
    // What a component is to the walk, known by its class: a class's answer never changes.
    Role RoleOf(const Component& component);

    Renderer& renderer_;
    TextureCache& textures_;
    Mesh scratch_;
    // The classes seen, and in front of them a slot a class for the common case.
    struct RoleSlot {
        const std::type_info* type = nullptr;
        Role role = Role::Other;
    };
    std::array<RoleSlot, 64> recentRoles_{};
    std::unordered_map<const std::type_info*, Role> roles_;
};

}  // namespace engine::gfx
