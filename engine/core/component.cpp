#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace engine {

Engine& Component::engine() const {
    return node_->engine();
}

const FrameTime& Component::time() const {
    return engine().time();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

void Component::SceneChanged() const {
    if (node_ && node_->activeInHierarchy()) node_->engine().SceneChanged();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneChanged();
    if (enabled)
        RunAwakeAndEnable();
    else
        RunDisable();
}

void Component::RunAwakeAndEnable() {
    if (destroyed_ || !node_->activeInHierarchy()) return;
    if (!awoken_) {
        awoken_ = true;
        Awake();
    }
    // Awake may have disabled or deactivated it.
    if (!isActiveAndEnabled() || enabledCalled_) return;
    enabledCalled_ = true;
    OnEnable();
    if (!started_) engine().QueueStart(*this);
}

void Component::RunDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    OnDisable();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    RunDisable();
    destroyed_ = true;
    if (awoken_) OnDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().routines().Start(*node_, std::move(routine), this);
}

void Component::StopAllRoutines() {
    engine().routines().StopStartedBy(*this);
}

}  // namespace engine
