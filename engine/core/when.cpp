/*
 * Lets a coroutine wait for several tweens and routines at once. Suspending hooks a report onto
 * each tween still running and starts each routine through the task's scheduler; the reports count
 * endings in a shared State, which wakes the waiting coroutine once its mode is satisfied.
 * Destroying the join stops the routines it started.
 */
#include "engine/core/when.hpp"

#include "engine/core/log.hpp"
#include "engine/core/routine_scheduler.hpp"

namespace engine {

struct Join::State {
    Mode mode = Mode::All;
    std::vector<bool> ended;
    std::size_t endedCount = 0;
    RoutineWaker waker;
    bool waiting = false;

    bool Done() const {
        // An empty list is done in both modes, so such a join never suspends.
        return mode == Mode::All ? endedCount == ended.size() : endedCount > 0 || ended.empty();
    }
    void Report(std::size_t index) {
        // An index counts once, which keeps endedCount equal to the number of set flags.
        if (ended[index]) return;
        ended[index] = true;
        ++endedCount;
        if (waiting && Done()) {
            // Cleared before waking, so later reports cannot wake the coroutine a second time.
            waiting = false;
            waker.Wake();
        }
    }
};

Join::Join(Mode mode, std::vector<Awaited> awaited)
    : awaited_(std::move(awaited)), state_(std::make_shared<State>()) {
    state_->mode = mode;
    state_->ended.assign(awaited_.size(), false);
}

Join::~Join() {
    // Cleared first, so a report that arrives while the routines are being stopped cannot wake the
    // coroutine.
    state_->waiting = false;
    for (const RoutineHandle& routine : started_) routine.Stop();
}

bool Join::await_suspend(Routine::CoHandle routine) {
    RoutineTask* task = routine.promise().task;
    Node* owner = task ? task->owner.get() : nullptr;
    if (!owner) {
        LogError("join awaited outside a started routine; it does not wait");
        return false;
    }
    Component* component = task->boundToComponent ? task->component.get() : nullptr;
    const std::weak_ptr<State> weak = state_;
    for (std::size_t i = 0; i < awaited_.size(); ++i) {
        auto report = [weak, i] {
            // The callback holds the state weakly: a tween may end after the join is gone, and the
            // report then does nothing.
            if (auto state = weak.lock()) state->Report(i);
        };
        if (auto* tween = std::get_if<Tween>(&awaited_[i].what_)) {
            if (tween->ended())
                state_->Report(i);
            else
                tween->WhenEnded([report](bool) { report(); });
        } else {
            // The routine is moved out here, so from now on its ending is known only from the
            // ended flag.
            Routine& child = std::get<Routine>(awaited_[i].what_);
            started_.push_back(task->scheduler->Start(*owner, std::move(child), component, report));
        }
    }
    // Endings reported during the loop woke nobody, because waiting was still false; this check
    // catches them and resumes at once.
    if (state_->Done()) return false;
    state_->waker = SuspendUntilWoken(routine);
    state_->waiting = true;
    return true;
}

std::size_t Join::FirstEnded() const {
    for (std::size_t i = 0; i < awaited_.size(); ++i) {
        const auto* tween = std::get_if<Tween>(&awaited_[i].what_);
        // A tween may have ended before its callback ran. If tweens 0 and 2 end together and 2
        // reports first, asking tween 0 directly still yields 0.
        if (state_->ended[i] || (tween && tween->ended())) return i;
    }
    return awaited_.size();
}

AllOf WhenAll(std::vector<Awaited> awaited) {
    return AllOf(std::move(awaited));
}
AnyOf WhenAny(std::vector<Awaited> awaited) {
    return AnyOf(std::move(awaited));
}

}  // namespace engine
