/*
 * Keeps the scene tree: ownership, activity, sibling order and transforms. Only local transforms
 * are stored; world values are worked out through the parents on every call, so nothing needs
 * refreshing after a move, but cost grows with depth. Activity is the opposite: activeInHierarchy_
 * is cached and pushed down by RefreshActive, which also runs the component hooks. Changes to what
 * is drawn are reported to the engine.
 */
#include "engine/core/node.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"

namespace engine {

// A child takes over its parent's state, so one added under an inactive node starts inactive, and
// one added under a node awaiting destruction is marked too.
Node::Node(ConstructionKey, Engine& engine, Node* parent, std::string name)
    : engine_(&engine),
      parent_(parent),
      name_(std::move(name)),
      activeInHierarchy_(parent ? parent->activeInHierarchy_ : true),
      destroyRequested_(parent && parent->destroyRequested_) {}

Node::~Node() = default;

void Node::Changed() {
    // A node not in the active tree draws nothing; showing it again is a change of its own.
    if (activeInHierarchy_) engine_->SceneChanged();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Told to the engine directly: Changed() looks at activeInHierarchy_, which is still the old
    // value here and would hide a node being shown.
    engine_->SceneChanged();
    const bool wasActive = activeInHierarchy_;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (wasActive && !activeInHierarchy_) engine_->routines().StopInactive();
}

void Node::RefreshActive(bool parentActive) {
    const bool active = parentActive && activeSelf_;
    // A node's state depends only on its parent's and its own flag, so if it is unchanged here,
    // nothing below can change either and the walk stops.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Hooks may add components or children; indices keep the walk valid.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (active)
            components_[i]->RunAwakeAndEnable();
        else
            components_[i]->RunDisable();
    }
    // Passes the current flag, not `active`, because a hook above may have switched this node
    // again.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActive(activeInHierarchy_);
}

void Node::MarkDestroyRequested() {
    destroyRequested_ = true;
    for (auto& child : children_) child->MarkDestroyRequested();
}

Node& Node::AddChild(std::string name) {
    Changed();
    children_.push_back(std::make_unique<Node>(ConstructionKey{}, *engine_, this, std::move(name)));
    return *children_.back();
}

// Hands ownership to the caller; dropping the result destroys the child and its subtree. Null when
// the node is not a direct child.
std::unique_ptr<Node> Node::DetachChild(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    Changed();
    owned->parent_ = nullptr;
    return owned;
}

void Node::SetParent(Node& parent, bool keepWorld) {
    if (&parent == parent_ || !parent_ || parent.IsChildOf(*this))
        return;  // the root stays; no cycles
    // Read before detaching, while the old parent chain still defines them.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    std::unique_ptr<Node> owned = parent_->DetachChild(*this);
    owned->parent_ = &parent;
    // Reported whatever the node's own activity, since it may be moving from an inactive parent to
    // an active one.
    engine_->SceneChanged();
    parent.children_.push_back(std::move(owned));

    if (keepWorld) {
        SetPosition(worldPos);
        localEuler_ = (parent.rotation().Inverse() * worldRot).ToEuler();
        const Vec3 ps = parent.lossyScale();
        // World scale 2 under a parent scaled 4 becomes local 0.5. A parent axis of zero can't be
        // divided out, so the world value is used as it is.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {divide(worldScale.x, ps.x), divide(worldScale.y, ps.y),
                       divide(worldScale.z, ps.z)};
    }
    // The mark is only ever added: moving out of a doomed parent does not clear it.
    if (parent.destroyRequested_) MarkDestroyRequested();
    const bool wasActive = activeInHierarchy_;
    RefreshActive(parent.activeInHierarchy_);
    if (wasActive && !activeInHierarchy_) engine_->routines().StopInactive();
    // Comes last, so the hooks see the final parent, transform and activity.
    TellParentChanged();
}

void Node::TellParentChanged() {
    // Hooks may add components or children; indices keep the walk valid.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.isActiveAndEnabled()) c.OnTransformParentChanged();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->TellParentChanged();
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b" finds the same node as "a/b", and an empty path
        // gives this node itself.
        if (!part.empty()) {
            at = at->FindChild(part);
            if (!at) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(at);
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

std::size_t Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const std::size_t from = GetSiblingIndex();
    // The list holds at least this node, so size() - 1 cannot wrap.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from != to) Changed();
    // Rotating only the span between both places keeps the others in order: in A B C D, moving 0
    // to 2 gives B C A D, and moving 2 to 0 gives C A B D.
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1,
                    siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

std::string Node::Path() const {
    if (!parent_) return {};
    std::string above = parent_->Path();
    return above.empty() ? name_ : above + "/" + name_;
}

// Size 100 by 100 with pivot (0.5, 0.5) gives x and y of -50, so the local origin lies on the
// pivot.
Rect Node::localRect() const {
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

Affine3 Node::LocalMatrix() const {
    return Affine3::Compose(localPosition_, Quat::FromEuler(localEuler_), localScale_);
}

Affine3 Node::LocalToWorld() const {
    // The rightmost matrix applies first: own space to parent space, then on up to the root.
    return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Affine3 Node::WorldToLocal() const {
    return LocalToWorld().Inverse();
}

// The node's own rotation and scale turn about its pivot and can't move it, so only the parent's
// matrix is needed.
Vec3 Node::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Node::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Node::rotation() const {
    const Quat local = Quat::FromEuler(localEuler_);
    return parent_ ? parent_->rotation() * local : local;
}

Vec3 Node::eulerAngles() const {
    return rotation().ToEuler();
}

void Node::SetEulerAngles(Vec3 worldDegrees) {
    const Quat target = Quat::FromEuler(worldDegrees);
    // Without a parent, local and world angles are the same, so they are stored as given, with no
    // trip through a quaternion.
    SetLocalEulerAngles(parent_ ? (parent_->rotation().Inverse() * target).ToEuler()
                                : worldDegrees);
}

// A product per axis that leaves rotation out, so it is only approximate below a rotated parent
// with uneven scale.
Vec3 Node::lossyScale() const {
    if (!parent_) return localScale_;
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec3 Node::ConvertPoint(const Node& from, const Node& to, Vec3 point) {
    return to.InverseTransformPoint(from.TransformPoint(point));
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Node link and list entry come before Register and the hooks, so Awake can already use its
    // node and find the component there.
    c.node_ = this;
    components_.push_back(std::move(component));
    Changed();
    engine_->Register(c);
    if (activeInHierarchy_) c.RunAwakeAndEnable();
}

}  // namespace engine
