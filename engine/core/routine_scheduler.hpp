#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_time.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Component;
class Node;
class RoutineScheduler;

// One started routine: its owner, the innermost coroutine to resume and what it waits for.
struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
    RoutineScheduler* scheduler = nullptr;
    Handle<Node> owner;
    // Set for routines a component started: they end with that component too.
    Handle<Component> component;
    bool boundToComponent = false;
    Routine::CoHandle root;
    Routine::CoHandle current;
    RoutineWait wait;
    double waitStart = 0;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitSerial = 0;  // counts suspensions, so a waker fits one wait only
    // Told once when the routine ends, however it ends (a join waiting for it).
    std::function<void()> onEnd;
    bool resuming = false;
    bool stopRequested = false;
    bool finished = false;
};

// The engine's routine stages. Routines resume in start order within each stage.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Node& owner, Routine routine, Component* boundTo = nullptr,
                        std::function<void()> onEnd = {});
    void StopOwnedBy(const Node& owner);
    void StopStartedBy(const Component& component);
    // Ends routines whose owner is gone or inactive in the hierarchy.
    void StopInactive();
    // The same, and also those whose owner is about to be destroyed.
    void StopOrphans();
    void StopAll();

    void ResumeFrameWaits();  // game/real time, next frame, predicates, flags
    void ResumeFixedStep();
    void ResumeEndOfFrame();

    // Routines running (ended ones may linger in the list until the next stage).
    std::size_t count() const;
    const FrameTime& time() const { return time_; }

    // Called by awaitables when a routine suspends.
    void Suspend(RoutineTask& task, Routine::CoHandle at, RoutineWait wait);
    // Called by RoutineHandle.
    void Stop(RoutineTask& task);
    // Called by RoutineWaker: resumes the task if it still waits for wake number `serial`.
    void Wake(RoutineTask& task, std::uint64_t serial);

  private:
    template <class Due>
    void ResumeWhere(Due due);
    template <class Match>
    void StopWhere(Match match);
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();

    const FrameTime& time_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    int depth_ = 0;  // stages and stops in progress; the list is compacted outside them
    bool needsCompact_ = false;
};

}  // namespace engine
