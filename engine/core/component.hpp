#pragma once

#include <cstdint>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Engine;
class Node;
struct FrameTime;

// Behaviour attached to a node. Hooks run on the main thread in the frame's fixed order.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    Node& node() const { return *node_; }
    Engine& engine() const;
    const FrameTime& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on a node active in the hierarchy.
    bool isActiveAndEnabled() const;

    // True from the destroy stage that removes it.
    bool destroyed() const { return destroyed_; }

    // Runs the routine with this component's node as its owner; it also ends when this
    // component is destroyed (a routine member function must not outlive its object).
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routines this component started (not others of its node).
    void StopAllRoutines();

  protected:
    // For a property that changes what is drawn: the scene version moves on.
    void SceneChanged() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After SetParent moved the node or one of its ancestors under another parent.
    virtual void OnTransformParentChanged() {}

  private:
    friend class Node;
    friend class Engine;

    // The per-frame hooks' bodies here are private so that only the engine's call reaches
    // them: when one runs, the component's class has no such hook and the engine stops
    // calling it. Most of a scene is pictures and text with no per-frame work.
    enum HookBit : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    virtual void FixedUpdate() { absentHooks_ |= kFixedUpdate; }
    virtual void Update() { absentHooks_ |= kUpdate; }
    virtual void LateUpdate() { absentHooks_ |= kLateUpdate; }

    // Life-cycle steps driven by Node and Engine; each hook runs at most when due.
    void RunAwakeAndEnable();
    void RunDisable();
    void RunDestroy();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    std::uint8_t absentHooks_ = 0;  // HookBits found not overridden
};

}  // namespace engine
