/*
 * Ties coroutine frames to the scheduler's task. Awaiting a child moves the task's current handle
 * down to it, and finishing moves it back to the parent, while the wait awaitables hand the
 * suspended routine to the scheduler. Handles and wakers hold the task weakly, so they do nothing
 * once it is gone.
 */
#include "engine/core/routine.hpp"

#include "engine/core/log.hpp"
#include "engine/core/routine_scheduler.hpp"

namespace engine {

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Without a parent, control returns to whoever resumed the task; the root frame stays suspended at
// its end, so the scheduler can still read its error.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle finished) noexcept {
    promise_type& promise = finished.promise();
    if (!promise.parent) return std::noop_coroutine();
    if (promise.task) promise.task->current = promise.parent;
    return promise.parent;
}

// Returning the child lets it run without a nested resume call, so deep nesting does not grow the
// stack.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(CoHandle parent) noexcept {
    promise_type& promise = child.promise();
    promise.task = parent.promise().task;
    promise.parent = parent;
    if (promise.task) promise.task->current = child;
    return child;
}

// An error climbs one level at each co_await until a routine catches it or the root's promise
// holds it.
void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void RoutineHandle::Stop() const {
    if (auto task = task_.lock(); task && !task->finished) task->scheduler->Stop(*task);
}

bool RoutineHandle::running() const {
    auto task = task_.lock();
    return task && !task->finished;
}

void RoutineWait::await_suspend(Routine::CoHandle routine) {
    RoutineTask* task = routine.promise().task;
    if (!task) {
        LogError("routine awaited outside a started routine; it will never resume");
        return;
    }
    task->scheduler->Suspend(*task, routine, std::move(*this));
}

void RoutineWaker::Wake() const {
    if (auto task = task_.lock(); task && !task->finished) task->scheduler->Wake(*task, serial_);
}

RoutineWaker SuspendUntilWoken(Routine::CoHandle routine) {
    RoutineTask* task = routine.promise().task;
    if (!task) {
        LogError("routine awaited outside a started routine; it will never resume");
        return {};
    }
    task->scheduler->Suspend(*task, routine, {RoutineWaitKind::Woken, 0, {}, nullptr});
    // The serial is read after Suspend has raised it; an earlier reading would make a waker that
    // never matches.
    return RoutineWaker(task->weak_from_this(), task->waitSerial);
}

RoutineWait Wait(double seconds) {
    return {RoutineWaitKind::GameTime, seconds, {}, nullptr};
}
RoutineWait WaitRealtime(double seconds) {
    return {RoutineWaitKind::RealTime, seconds, {}, nullptr};
}
RoutineWait NextFrame() {
    return {RoutineWaitKind::NextFrame, 0, {}, nullptr};
}
RoutineWait EndOfFrame() {
    return {RoutineWaitKind::EndOfFrame, 0, {}, nullptr};
}
RoutineWait NextFixedStep() {
    return {RoutineWaitKind::FixedStep, 0, {}, nullptr};
}
RoutineWait Until(std::function<bool()> predicate) {
    return {RoutineWaitKind::Until, 0, std::move(predicate), nullptr};
}
RoutineWait UntilSet(const bool* flag) {
    return {RoutineWaitKind::Flag, 0, {}, flag};
}

}  // namespace engine
