/*
 * Holds the started routines in a list and drives each one from wait to wait. Start runs a routine
 * up to its first wait, Suspend records that wait, and the frame stages scan the list and resume
 * what is due. Finish destroys the frames but only marks the task; Compact removes marked tasks
 * once no scan is in progress, so indices stay valid while routines start or stop others.
 */
#include "engine/core/routine_scheduler.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"

namespace engine {
namespace {

// Frame times are sums of clock differences; a hair of rounding must not cost a frame.
constexpr double kTimeEpsilon = 1e-9;

// An exception_ptr can only be inspected by rethrowing it; the second handler takes thrown values
// that are not std::exception.
void LogFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogError(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        LogError("routine ended by an unknown exception");
    }
}

// boundToComponent separates a routine no component started from one whose component is gone, as
// the component handle is empty in both cases.
bool OwnerGone(const RoutineTask& task, bool destroyRequestedCounts) {
    const Node* owner = task.owner.get();
    if (!owner || !owner->activeInHierarchy() ||
        (destroyRequestedCounts && owner->destroyRequested()))
        return true;
    if (!task.boundToComponent) return false;
    const Component* component = task.component.get();
    return !component || component->destroyed();
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Node& owner, Routine routine, Component* boundTo,
                                      std::function<void()> onEnd) {
    Routine::CoHandle handle = routine.Release();
    if (!handle || !owner.activeInHierarchy()) {
        if (handle) {
            LogWarn("routine not started: its owner '" + owner.name() + "' is inactive");
            handle.destroy();
        }
        if (onEnd) onEnd();  // it is over before it began
        return {};
    }
    auto task = std::make_shared<RoutineTask>();
    task->scheduler = this;
    task->owner = Handle<Node>(owner);
    task->component = Handle<Component>(boundTo);
    task->boundToComponent = boundTo != nullptr;
    task->onEnd = std::move(onEnd);
    task->root = task->current = handle;
    // The awaiters read this pointer at the first co_await, so it must be set before Resume. The
    // task is listed first too, so a stop issued during that first run can find it.
    handle.promise().task = task.get();
    tasks_.push_back(task);
    Resume(*task);
    return RoutineHandle(task);
}

void RoutineScheduler::Suspend(RoutineTask& task, Routine::CoHandle at, RoutineWait wait) {
    task.current = at;
    task.wait = std::move(wait);
    // The clock chosen here must be the one ResumeFrameWaits compares with for the same kind.
    task.waitStart = task.wait.kind == RoutineWaitKind::RealTime ? time_.unscaledTime : time_.time;
    task.waitFrame = time_.frameCount;
    // Wakers made for earlier waits stop matching from here on.
    ++task.waitSerial;
}

void RoutineScheduler::Wake(RoutineTask& task, std::uint64_t serial) {
    if (task.finished || task.resuming || task.wait.kind != RoutineWaitKind::Woken ||
        task.waitSerial != serial)
        return;
    auto keep = task.shared_from_this();  // the resumed routine may stop everything
    ++depth_;
    if (OwnerGone(task, false))
        Finish(task);
    else
        Resume(task);
    --depth_;
    Compact();
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.finished) return;
    if (task.resuming)
        task.stopRequested = true;  // ended as soon as it suspends
    else
        Finish(task);
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.resuming = true;
    // Cleared before resuming, because the routine may reach its next co_await and store a new
    // wait before resume() returns.
    task.wait = {};
    task.current.resume();
    task.resuming = false;
    // Tested before stopRequested, so a routine that throws after being told to stop still has its
    // error logged.
    if (task.root.done()) {
        if (task.root.promise().error) LogFailure(task.root.promise().error);
        Finish(task);
    } else if (task.stopRequested) {
        Finish(task);
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // Set before anything else: frame destructors and onEnd may call back into the scheduler, and
    // Stop returns at once for a finished task.
    task.finished = true;
    needsCompact_ = true;
    // Destroying the outermost frame also destroys the nested routines it awaits.
    if (Routine::CoHandle root = std::exchange(task.root, {})) root.destroy();
    task.current = {};
    if (auto onEnd = std::exchange(task.onEnd, {})) onEnd();
}

template <class Due>
void RoutineScheduler::ResumeWhere(Due due) {
    ++depth_;
    const std::size_t count = tasks_.size();  // routines started meanwhile wait for the next stage
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives growth of the list, since the vector holds pointers and the task
        // itself does not move.
        RoutineTask& task = *tasks_[i];
        if (task.finished || task.resuming) continue;
        if (OwnerGone(task, false)) {
            Finish(task);
            continue;
        }
        if (due(task)) Resume(task);
    }
    --depth_;
    Compact();
}

// Wait(0.3) begun at time 10 becomes due in the first later frame whose time reaches 10.3. Wait(0)
// still costs one frame because of laterFrame. A flag has no such test, so a routine that
// suspended earlier in this frame can resume in this very stage.
void RoutineScheduler::ResumeFrameWaits() {
    ResumeWhere([this](RoutineTask& task) {
        const RoutineWait& wait = task.wait;
        const bool laterFrame = time_.frameCount > task.waitFrame;
        switch (wait.kind) {
            case RoutineWaitKind::GameTime:
                return laterFrame && time_.time + kTimeEpsilon >= task.waitStart + wait.seconds;
            case RoutineWaitKind::RealTime:
                return laterFrame &&
                       time_.unscaledTime + kTimeEpsilon >= task.waitStart + wait.seconds;
            case RoutineWaitKind::NextFrame:
                return laterFrame;
            case RoutineWaitKind::Until:
                return laterFrame && (!wait.predicate || wait.predicate());
            case RoutineWaitKind::Flag:
                return wait.flag && *wait.flag;
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeWhere([](RoutineTask& task) { return task.wait.kind == RoutineWaitKind::FixedStep; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](RoutineTask& task) { return task.wait.kind == RoutineWaitKind::EndOfFrame; });
}

template <class Match>
void RoutineScheduler::StopWhere(Match match) {
    ++depth_;
    // The size is read anew on each pass, so routines started by an onEnd during the stop are
    // matched as well.
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        if (match(*tasks_[i])) Stop(*tasks_[i]);
    --depth_;
    Compact();
}

void RoutineScheduler::StopOwnedBy(const Node& owner) {
    StopWhere([&](const RoutineTask& task) { return task.owner.get() == &owner; });
}

void RoutineScheduler::StopStartedBy(const Component& component) {
    StopWhere([&](const RoutineTask& task) {
        return task.boundToComponent && task.component.get() == &component;
    });
}

void RoutineScheduler::StopInactive() {
    StopWhere([](const RoutineTask& task) { return OwnerGone(task, false); });
}

void RoutineScheduler::StopOrphans() {
    StopWhere([](const RoutineTask& task) { return OwnerGone(task, true); });
}

void RoutineScheduler::StopAll() {
    StopWhere([](const RoutineTask&) { return true; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->finished; }));
}

void RoutineScheduler::Compact() {
    // Erasing during a scan would shift the indices of the loops further up the stack, so the
    // outermost one does it.
    if (depth_ > 0 || !needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(tasks_, [](const std::shared_ptr<RoutineTask>& task) { return task->finished; });
}

}  // namespace engine
