#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/transform_math.hpp"
#include "engine/core/vec.hpp"

namespace engine {

class Engine;

enum class Space { Local, World };

// A scene object. The parent owns its children (sibling order is draw order); every other
// reference is a Handle. Positions are of the node's pivot, in the parent's space, y up;
// "world" means the space of the engine's root canvas (origin at its centre).
class Node : public Object {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

  public:
    // Nodes are made by Engine (the root) and AddChild only.
    Node(ConstructionKey, Engine& engine, Node* parent, std::string name);
    ~Node() override;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // --- activity ------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating disables the subtree's components and stops the routines it owns.
    void SetActive(bool active);
    // True once Destroy was called on it or an ancestor (it still exists until frame end).
    bool destroyRequested() const { return destroyRequested_; }

    // --- hierarchy -----------------------------------------------------------------------
    Node* parent() const { return parent_; }
    Node& AddChild(std::string name);
    // Moves this node under another parent as its last child (its own parent: no change).
    // With `keepWorld`, the world position, rotation and scale stay as they were (as far as
    // the new parent allows). The root, and moves that would make a cycle, are refused.
    void SetParent(Node& parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t index) const { return *children_.at(index); }
    Node* FindChild(std::string_view name) const;
    // "a/b/c" below this node, by names; the first match at each level.
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node& ancestor) const;  // true for itself as well
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Path from the root's child down to this node, "a/b/c" (empty for the root).
    std::string Path() const;

    // --- rect transform ------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { Assign(localPosition_, p); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees) { Assign(localEuler_, degrees); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { Assign(localScale_, s); }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { Assign(size_, s); }
    Vec2 pivot() const { return pivot_; }  // (0, 0) lower-left .. (1, 1) upper-right
    void SetPivot(Vec2 p) { Assign(pivot_, p); }
    // The node's rectangle in its own space, placed around the pivot.
    Rect localRect() const;

    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;  // world, each in [0, 360)
    void SetEulerAngles(Vec3 worldDegrees);
    Quat rotation() const;  // world
    Vec3 lossyScale() const;

    Affine3 LocalMatrix() const;  // own space -> parent space
    Affine3 LocalToWorld() const;
    Affine3 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
    // A point given in `from`'s space, expressed in `to`'s space.
    static Vec3 ConvertPoint(const Node& from, const Node& to, Vec3 point);

    // --- components ----------------------------------------------------------------------
    // Awake runs at once when the node is active in the hierarchy (else on first activation),
    // then OnEnable; Start runs before the component's first fixed step or Update.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if constexpr (std::is_final_v<T>) {
                // A final class is found by its exact type, a fraction of what a cast that
                // searches every base costs; some lookups run for many nodes every frame.
                const Component& component = *c;
                if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
            } else if (auto* hit = dynamic_cast<T*>(c.get())) {
                return hit;
            }
        }
        return nullptr;
    }
    // Depth-first from this node; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& c : children_)
            if (T* hit = c->GetComponentInChildren<T>(includeInactive)) return hit;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* hit = n->GetComponent<T>()) return hit;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_.at(index); }

  private:
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // What the scene draws changed: the engine's scene version moves on.
    void Changed();
    template <class T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void RefreshActive(bool parentActive);
    void TellParentChanged();
    void MarkDestroyRequested();
    std::unique_ptr<Node> DetachChild(Node& child);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* hit = dynamic_cast<T*>(c.get())) out.push_back(hit);
        for (const auto& c : children_) c->CollectInChildren(out, includeInactive);
    }

    Engine* engine_;
    Node* parent_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
