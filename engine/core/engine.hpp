#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/canvas_units.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/main_queue.hpp"
#include "engine/core/node.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "engine/core/tween.hpp"

namespace engine {

class Component;

// One running game: the scene, its time, its routines, tweens and main-thread queue.
// Everything but Post (and the poster) belongs to the main thread.
//
// Frame() runs, in this order: drain the main-thread queue; input stage; fixed steps (as
// many fixedDeltaTime steps of game time as are due; each runs FixedUpdate then the
// routines waiting for it); Update; routines whose wait is over; tweens; LateUpdate; render
// stage; end-of-frame routines; deferred destroys.
class Engine {
  public:
    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The root canvas: kCanvasSize, pivot at its centre, at the world origin.
    Node& root() const { return *root_; }

    void Frame();

    const FrameTime& time() const { return time_; }

    // Moves on whenever something the scene draws may have changed: a node's transform,
    // activity, place or components, a component switched on or off, or a drawn property
    // (those are the rendering layer's to report); changes inside an inactive subtree do not
    // count until it is shown. A frame whose version is the one already
    // on screen need not be drawn.
    std::uint64_t sceneVersion() const { return sceneVersion_; }
    void SceneChanged() { ++sceneVersion_; }
    void SetTimeScale(double scale);

    // Hooks of the rendering layer; empty hooks are skipped.
    void SetInputStage(std::function<void()> stage) { inputStage_ = std::move(stage); }
    void SetRenderStage(std::function<void()> stage) { renderStage_ = std::move(stage); }

    // Thread-safe: runs `work` at the start of the next frame.
    void Post(std::function<void()> work) { queue_->Post(std::move(work)); }
    // The same, as a value other layers keep; posting after the engine is gone does nothing.
    std::function<void(std::function<void()>)> Poster() const;

    RoutineHandle StartRoutine(Node& owner, Routine routine) {
        return routines_.Start(owner, std::move(routine));
    }
    void StopRoutines(Node& owner) { routines_.StopOwnedBy(owner); }
    RoutineScheduler& routines() { return routines_; }
    TweenRunner& tweens() { return tweens_; }

    // Deferred to the end of the frame (after `delaySeconds` of game time when given).
    void Destroy(Node& node, double delaySeconds = 0);
    void Destroy(Component& component);
    // Carries out at once, hooks first, every destroy asked for so far (the delayed ones too),
    // for an owner outside the engine that tears its scene down between frames while what the
    // scene refers to is still there. Inside a frame the destroys wait for its end as usual.
    void DestroyNow();

  private:
    friend class Node;
    friend class Component;

    void Register(Component& component);
    // For a component just enabled that has not started yet.
    void QueueStart(Component& component);
    void RunStarts();
    // Calls `hook` on each started, active and enabled component of `list`, in creation order;
    // those whose class turns out not to have the hook leave the list.
    template <class Hook>
    void RunHook(std::vector<Component*>& list, std::uint8_t absentBit, Hook hook);
    void RunFixedSteps();
    void RunDestroys();
    void DestroyBatch();
    static void RunDestroyHooks(Node& node);
    static void MarkDestroyed(Node& node);

    struct DelayedDestroy {
        Handle<Node> node;
        double at;
    };

    Clock& clock_;
    double lastNow_;
    FrameTime time_;
    std::shared_ptr<MainQueue> queue_ = std::make_shared<MainQueue>();
    std::function<void()> inputStage_;
    std::function<void()> renderStage_;
    RoutineScheduler routines_{time_};
    TweenRunner tweens_;
    // In creation order, the update order: those that may have each per-frame hook.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Handle<Component>> pendingStart_;
    bool startsDue_ = false;  // a component waiting for Start was enabled since the last pass
    std::vector<Handle<Node>> pendingNodeDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    std::vector<Handle<Node>> nodeBatch_;  // the destroys being carried out
    std::vector<Handle<Component>> componentBatch_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::uint64_t fixedSteps_ = 0;
    std::uint64_t sceneVersion_ = 0;
    bool inFrame_ = false;
    std::unique_ptr<Node> root_;
};

// Shorthands for node.engine().Destroy(...).
void Destroy(Node& node, double delaySeconds = 0);
void Destroy(Component& component);

}  // namespace engine
