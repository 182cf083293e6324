#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/routine.hpp"

namespace engine {

// A value that arrives later, for a routine to await: `T v = co_await completion;`.
// Resolve runs on the main thread; other threads hand the value over through the engine's
// poster, e.g. poster([c = completion, v] { c.Resolve(v); }). The routine resumes in the
// routine stage of the frame that resolved it. If its owner died first the routine is gone
// and the value is simply dropped. Copies share one value; only the first Resolve counts.
template <class T>
class Completion {
    struct State {
        bool ready = false;
        std::optional<T> value;
    };

  public:
    void Resolve(T value) const {
        if (state_->ready) return;
        state_->value = std::move(value);
        state_->ready = true;
    }
    bool ready() const { return state_->ready; }
    // Only once ready.
    const T& value() const { return *state_->value; }

    struct Awaiter {
        std::shared_ptr<State> state;  // keeps the value alive while the routine waits
        bool await_ready() const noexcept { return state->ready; }
        void await_suspend(Routine::CoHandle routine) {
            UntilSet(&state->ready).await_suspend(routine);
        }
        T await_resume() const { return *state->value; }
    };
    Awaiter operator co_await() const { return {state_}; }

  private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
