/*
 * Moves node properties, or a plain number, from a start value to a target over time. The
 * factories build a shared state and register it with the engine's runner; handles, awaiters and
 * the runner point to that same state, so a setter or Cancel on a handle reaches the runner's next
 * step. Step advances the running tweens, marks finished and orphaned ones done, tells whoever
 * waits for their end, and then removes them. Cancelling sets a flag and leaves the list alone,
 * which lets callbacks cancel tweens while the list is being walked.
 */
#include "engine/core/tween.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/fadable.hpp"
#include "engine/core/log.hpp"

namespace engine {

enum class TweenKind { Move, MoveAxis, Rotate, Scale, Size, Fade, Value };

struct TweenState {
    TweenKind kind = TweenKind::Value;
    Space space = Space::World;
    Axis axis = Axis::X;
    Handle<Node> node;
    Handle<Component> boundTo;
    // Kept apart from the handle so that a tween bound to a component that is now gone can be told
    // from one that was never bound.
    bool bound = false;
    // Scalar kinds (one axis, fade, value) use x alone.
    Vec3 from;
    Vec3 to;
    bool fromGiven = false;
    double duration = 1;
    double delay = 0;
    // Counts from the first step and includes the delay.
    double elapsed = 0;
    Ease ease = Ease::OutExpo;
    bool realTime = false;
    std::uint64_t createdFrame = 0;
    bool started = false;
    // Set however the tween ends; `completed` is set as well if it reached its target.
    bool done = false;
    bool completed = false;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    std::vector<std::function<void(bool)>> endListeners;
};

namespace {

// Its node or the component it is bound to is gone: it is dropped.
bool Orphaned(const TweenState& t) {
    if (!t.node) return true;
    if (!t.bound) return false;
    const Component* component = t.boundTo.get();
    return !component || component->destroyed();
}

float& AxisOf(Vec3& v, Axis axis) {
    return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z;
}

Vec3 Read(const TweenState& t, Node& n) {
    const bool world = t.space == Space::World;
    switch (t.kind) {
        case TweenKind::Move:
            return world ? n.position() : n.localPosition();
        case TweenKind::MoveAxis: {
            Vec3 p = world ? n.position() : n.localPosition();
            return {AxisOf(p, t.axis), 0, 0};
        }
        case TweenKind::Rotate:
            return world ? n.eulerAngles() : n.localEulerAngles();
        case TweenKind::Scale:
            return n.localScale();
        case TweenKind::Size:
            return {n.size().x, n.size().y, 0};
        case TweenKind::Fade: {
            const Fadable* f = n.GetComponent<Fadable>();
            return {f ? f->alpha() : 1.f, 0, 0};
        }
        case TweenKind::Value:
            return t.from;
    }
    return {};
}

void Place(Node& n, bool world, Vec3 p) {
    if (world)
        n.SetPosition(p);
    else
        n.SetLocalPosition(p);
}

void Apply(const TweenState& t, Node& n, Vec3 v) {
    const bool world = t.space == Space::World;
    switch (t.kind) {
        case TweenKind::Move:
            Place(n, world, v);
            return;
        case TweenKind::MoveAxis: {
            // Reads the position afresh at each step and changes one coordinate, so the other axes
            // stay free for other tweens or code.
            Vec3 p = world ? n.position() : n.localPosition();
            AxisOf(p, t.axis) = v.x;
            Place(n, world, p);
            return;
        }
        case TweenKind::Rotate:
            if (world)
                n.SetEulerAngles(v);
            else
                n.SetLocalEulerAngles(v);
            return;
        case TweenKind::Scale:
            n.SetLocalScale(v);
            return;
        case TweenKind::Size:
            n.SetSize(v.xy());
            return;
        case TweenKind::Fade:
            if (Fadable* f = n.GetComponent<Fadable>()) f->SetAlpha(v.x);
            return;
        case TweenKind::Value:
            return;
    }
}

Tween Make(Node& node, TweenKind kind, Space space, Vec3 to, double duration) {
    auto state = std::make_shared<TweenState>();
    state->kind = kind;
    state->space = space;
    state->node = Handle<Node>(node);
    state->to = to;
    state->duration = duration;
    // Lets Step pass over the tween in the frame that made it, so a delta from before its creation
    // is not counted.
    state->createdFrame = node.engine().time().frameCount;
    return node.engine().tweens().Add(std::move(state));
}

}  // namespace

Tween Tween::Move(Node& node, Vec3 worldTarget, double duration) {
    return Make(node, TweenKind::Move, Space::World, worldTarget, duration);
}

Tween Tween::MoveLocal(Node& node, Vec3 localTarget, double duration) {
    return Make(node, TweenKind::Move, Space::Local, localTarget, duration);
}

Tween Tween::MoveAxis(Node& node, Axis axis, float target, double duration, Space space) {
    Tween tween = Make(node, TweenKind::MoveAxis, space, {target, 0, 0}, duration);
    if (tween.state_) tween.state_->axis = axis;
    return tween;
}

Tween Tween::Rotate(Node& node, Vec3 worldEulerTarget, double duration) {
    return Make(node, TweenKind::Rotate, Space::World, worldEulerTarget, duration);
}

Tween Tween::RotateLocal(Node& node, Vec3 localEulerTarget, double duration) {
    return Make(node, TweenKind::Rotate, Space::Local, localEulerTarget, duration);
}

Tween Tween::Scale(Node& node, Vec3 target, double duration) {
    return Make(node, TweenKind::Scale, Space::Local, target, duration);
}

Tween Tween::Size(Node& node, Vec2 target, double duration) {
    return Make(node, TweenKind::Size, Space::Local, {target.x, target.y, 0}, duration);
}

Tween Tween::Fade(Node& node, float targetAlpha, double duration) {
    // The tween is made all the same: it runs its full duration and calls its callbacks, writing
    // nothing while the node has no Fadable.
    if (!node.GetComponent<Fadable>())
        LogWarn("fade on '" + node.name() + "', which has nothing to fade");
    return Make(node, TweenKind::Fade, Space::Local, {targetAlpha, 0, 0}, duration);
}

Tween Tween::Value(Node& owner, float from, float to, double duration,
                   std::function<void(float)> onUpdate) {
    Tween tween = Make(owner, TweenKind::Value, Space::Local, {to, 0, 0}, duration);
    if (TweenState* s = tween.state_.get()) {
        s->from = {from, 0, 0};
        s->fromGiven = true;
        s->onUpdate = std::move(onUpdate);
    }
    return tween;
}

void Tween::CancelAll(Node& node) {
    node.engine().tweens().CancelAll(node);
}
bool Tween::IsTweening(const Node& node) {
    return node.engine().tweens().IsTweening(node);
}

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    // A negative delay would count as time already run, since progress is (elapsed - delay) /
    // duration.
    if (state_) state_->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (state_) state_->realTime = realTime;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> onUpdate) {
    if (state_) state_->onUpdate = std::move(onUpdate);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> onComplete) {
    if (state_) state_->onComplete = std::move(onComplete);
    return *this;
}

Tween& Tween::BindTo(Component& component) {
    if (state_) {
        state_->boundTo = Handle<Component>(component);
        state_->bound = true;
    }
    return *this;
}

void Tween::Cancel() const {
    // The listeners hear of it in the runner's next TellEnded, with false unless the tween had
    // already completed.
    if (state_) state_->done = true;
}

bool Tween::running() const {
    // Turns false as soon as the node or the bound component is gone, while ended() stays false
    // until the runner notices.
    return state_ && !state_->done && !Orphaned(*state_);
}

bool Tween::completed() const {
    return state_ && state_->completed;
}

bool Tween::ended() const {
    return !state_ || state_->done;
}

void Tween::WhenEnded(std::function<void(bool)> listener) const {
    // A listener added after the runner has dropped the tween is not called, so check ended()
    // first.
    if (state_) state_->endListeners.push_back(std::move(listener));
}

bool Tween::Awaiter::await_ready() const noexcept {
    return !state || state->done;
}

void Tween::Awaiter::await_suspend(Routine::CoHandle routine) const {
    // `state` is not null here: await_ready lets an empty handle through without suspending.
    RoutineWaker waker = SuspendUntilWoken(routine);
    state->endListeners.push_back([waker](bool) { waker.Wake(); });
}

bool Tween::Awaiter::await_resume() const noexcept {
    return state && state->completed;
}

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

Tween TweenRunner::Add(std::shared_ptr<TweenState> state) {
    tweens_.push_back(state);
    return Tween(std::move(state));
}

void TweenRunner::Step(double gameDelta, double realDelta, std::uint64_t frame) {
    const std::size_t count = tweens_.size();  // tweens made by callbacks start next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the state itself, not to the list slot: a callback may add tweens and make the
        // vector reallocate.
        TweenState& t = *tweens_[i];
        if (t.done) continue;
        Node* node = t.node.get();
        if (!node || Orphaned(t)) {
            t.done = true;  // dropped without callbacks
            continue;
        }
        if (t.createdFrame == frame) continue;
        t.elapsed += t.realTime ? realDelta : gameDelta;
        if (t.elapsed < t.delay) continue;
        if (!t.started) {
            t.started = true;
            if (!t.fromGiven) t.from = Read(t, *node);
        }
        // With delay 0.25 and duration 0.5, elapsed 0.5 gives 0.5. A duration of 0 or less skips
        // the division and lands in the first step that reaches the end of the delay.
        const double progress = t.duration <= 0 ? 1.0 : (t.elapsed - t.delay) / t.duration;
        if (progress >= 1) {
            // Both flags are set before the callbacks, so code called from them sees the tween as
            // over, and a Cancel from there changes nothing. The target is written directly, since
            // an interpolated value could miss it by rounding.
            t.done = true;
            t.completed = true;
            Apply(t, *node, t.to);
            if (t.onUpdate) t.onUpdate(t.kind == TweenKind::Value ? t.to.x : 1.f);
            if (t.onComplete) t.onComplete();
            continue;
        }
        const float eased = Evaluate(t.ease, static_cast<float>(progress));
        const Vec3 value = Lerp(t.from, t.to, eased);
        Apply(t, *node, value);
        if (t.onUpdate) t.onUpdate(t.kind == TweenKind::Value ? value.x : eased);
    }
    // Must come before the removal below, since it finds the ended tweens in the list.
    TellEnded();
    // Handles may outlive the runner's copy; the captures of callbacks need not.
    for (auto& t : tweens_) {
        if (!t->done) continue;
        t->onUpdate = nullptr;
        t->onComplete = nullptr;
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->done; });
}

void TweenRunner::TellEnded() {
    // A listener may cancel a tween already passed, or start and end new ones: go round
    // until no ended tween has anyone waiting.
    for (bool told = true; told;) {
        told = false;
        // Indexed, with the size read afresh, because a listener may add tweens to the list.
        for (std::size_t i = 0; i < tweens_.size(); ++i) {
            if (!tweens_[i]->done || tweens_[i]->endListeners.empty()) continue;
            // The copy keeps the state alive and reachable if the list reallocates.
            const std::shared_ptr<TweenState> ended = tweens_[i];
            // Emptied before the calls, so no listener runs twice and one added meanwhile is left
            // for the next round. If a listener of tween 3 cancels tween 1, the next round tells
            // the listeners of tween 1 false.
            const auto listeners = std::exchange(ended->endListeners, {});
            for (const auto& listener : listeners) listener(ended->completed);
            told = true;
        }
    }
}

void TweenRunner::CancelAll(const Node& node) {
    // Marks without erasing, so a callback inside Step may call this. Value tweens match through
    // their owner node.
    for (auto& t : tweens_)
        if (t->node.get() == &node) t->done = true;
}

bool TweenRunner::IsTweening(const Node& node) const {
    // A tween still in its delay counts too.
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->done && t->node.get() == &node; });
}

}  // namespace engine
