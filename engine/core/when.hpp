#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/core/tween.hpp"

namespace engine {

// One thing a join waits for: a tween, which the join only watches, or a routine, which the
// join runs beside the others on the awaiting routine's owner (bound to its component too).
class Awaited {
  public:
    Awaited(Tween tween) : what_(std::move(tween)) {}
    Awaited(Routine routine) : what_(std::move(routine)) {}

  private:
    friend class Join;
    std::variant<Tween, Routine> what_;
};

// The wait WhenAll and WhenAny make. The routines it runs are its own: they end with it (when
// the awaiting expression is over, or when the awaiting routine ends). A routine it runs ends
// by returning, by an exception, or with its owner. Tweens end as `co_await tween` says;
// a join never cancels them.
class Join {
  public:
    Join(const Join&) = delete;
    Join& operator=(const Join&) = delete;
    ~Join();

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::CoHandle routine);

  protected:
    enum class Mode { All, Any };
    Join(Mode mode, std::vector<Awaited> awaited);
    std::size_t FirstEnded() const;

  private:
    struct State;
    std::vector<Awaited> awaited_;
    std::shared_ptr<State> state_;
    std::vector<RoutineHandle> started_;
};

class [[nodiscard]] AllOf : public Join {
  public:
    explicit AllOf(std::vector<Awaited> awaited) : Join(Mode::All, std::move(awaited)) {}
    void await_resume() const noexcept {}
};

class [[nodiscard]] AnyOf : public Join {
  public:
    explicit AnyOf(std::vector<Awaited> awaited) : Join(Mode::Any, std::move(awaited)) {}
    // The lowest index among those ended by then; tweens that end in the same tween stage
    // end together. The count when given nothing (which resumes at once).
    std::size_t await_resume() const { return FirstEnded(); }
};

// `co_await WhenAll(Tween::Move(a, p, 0.4), Tween::Fade(b, 0, 0.4), Flip(card));` resumes
// once every one has ended.
AllOf WhenAll(std::vector<Awaited> awaited);
// `if (co_await WhenAny(Tween::Move(card, p), WaitForTap()) == 1) ...` resumes as soon as
// one has ended; the routines still running are stopped.
AnyOf WhenAny(std::vector<Awaited> awaited);

template <class... Items>
requires(std::constructible_from<Awaited, Items&&>&&...) std::vector<Awaited> AwaitedList(
    Items&&... items) {
    std::vector<Awaited> list;
    list.reserve(sizeof...(items));
    (list.emplace_back(std::forward<Items>(items)), ...);
    return list;
}

template <class... Items>
requires(std::constructible_from<Awaited, Items&&>&&...) AllOf WhenAll(Items&&... items) {
    return WhenAll(AwaitedList(std::forward<Items>(items)...));
}

template <class... Items>
requires(std::constructible_from<Awaited, Items&&>&&...) AnyOf WhenAny(Items&&... items) {
    return WhenAny(AwaitedList(std::forward<Items>(items)...));
}

}  // namespace engine
