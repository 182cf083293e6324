#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ease.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/vec.hpp"

namespace engine {

class Component;
class Join;
struct TweenState;

enum class Axis { X, Y, Z };

// A running tween, returned by the factories below for fluent set-up:
//   Tween::Move(card, target, 0.6).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
// It starts stepping in the tween stage of the next frame; its start value is read when its
// delay is over. Defaults: 1 s, ease-out exponential, no delay, game time. A finished tween
// lands exactly on its target; a cancelled one stops where it is without completing; the
// tweens of a destroyed node are dropped. Rotations interpolate euler angles.
//
// A routine may await it: `bool landed = co_await Tween::Move(card, target, 0.6);`. The routine
// resumes in the tween stage, however the tween ends, and learns whether it completed:
// - completed: true, right after its OnComplete (the next step can start at once, as from
//   OnComplete itself);
// - cancelled (Cancel, CancelAll), its node destroyed, or the component it is bound to
//   destroyed: false, in the first tween stage after that (no callback runs);
// - already over when awaited: at once, without suspending, with how it ended.
class Tween {
  public:
    static Tween Move(Node& node, Vec3 worldTarget, double duration = 1);
    static Tween MoveLocal(Node& node, Vec3 localTarget, double duration = 1);
    static Tween MoveAxis(Node& node, Axis axis, float target, double duration = 1,
                          Space space = Space::World);
    static Tween Rotate(Node& node, Vec3 worldEulerTarget, double duration = 1);
    static Tween RotateLocal(Node& node, Vec3 localEulerTarget, double duration = 1);
    static Tween Scale(Node& node, Vec3 target, double duration = 1);
    static Tween Size(Node& node, Vec2 target, double duration = 1);
    // Drives the Fadable component of `node` (a canvas group).
    static Tween Fade(Node& node, float targetAlpha, double duration = 1);
    // from -> to, handed to onUpdate each step; bound to `owner`'s life.
    static Tween Value(Node& owner, float from, float to, double duration,
                       std::function<void(float)> onUpdate);

    // Cancels every tween that targets or is owned by `node` (not its children).
    static void CancelAll(Node& node);
    static bool IsTweening(const Node& node);

    Tween() = default;
    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    // Steps with real (unscaled) time instead of game time.
    Tween& SetRealTime(bool realTime = true);
    // Called after each step with the eased value (value tweens) or eased progress (others).
    Tween& OnUpdate(std::function<void(float)> onUpdate);
    Tween& OnComplete(std::function<void()> onComplete);
    // Ends the tween, without callbacks, when `component` is destroyed: a component that
    // starts a tween whose callbacks use `this` binds it to itself.
    Tween& BindTo(Component& component);

    void Cancel() const;
    bool running() const;
    // Ended by landing on its target (false while running, cancelled or dropped).
    bool completed() const;

    struct Awaiter {
        std::shared_ptr<TweenState> state;
        bool await_ready() const noexcept;
        void await_suspend(Routine::CoHandle routine) const;
        bool await_resume() const noexcept;
    };
    Awaiter operator co_await() const { return {state_}; }

  private:
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
    // Runs once, in the tween stage, when the tween ends however it ends.
    void WhenEnded(std::function<void(bool completed)> listener) const;
    bool ended() const;

    friend class TweenRunner;
    friend class Join;
    std::shared_ptr<TweenState> state_;  // kept by handles so a late await learns the outcome
};

// The engine's tween stage. Stepping allocates nothing.
class TweenRunner {
  public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    Tween Add(std::shared_ptr<TweenState> state);
    // Steps every tween, then tells the listeners of those that ended.
    void Step(double gameDelta, double realDelta, std::uint64_t frame);
    void CancelAll(const Node& node);
    bool IsTweening(const Node& node) const;
    std::size_t count() const { return tweens_.size(); }
    void Clear() { tweens_.clear(); }

  private:
    void TellEnded();

    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
