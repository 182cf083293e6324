#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineTask;

// A resumable routine: a C++20 coroutine returning Routine, started on an owner node with
// Engine::StartRoutine (or Component::StartRoutine). It runs at once up to its first
// co_await, then the frame loop resumes it when its wait is over. It ends when its owner is
// destroyed or deactivated (not when scaled to 0), when the component that started it is
// destroyed, or when stopped through its RoutineHandle; its frame is only ever destroyed
// while suspended. An exception thrown out of it is logged and ends it. Write routines as member or
// free functions, never as lambdas with captures (the captures die at the first suspension).
//
//   engine::Routine Popup::Close() {
//       co_await engine::Wait(0.3);
//       engine::Destroy(node());
//   }
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        CoHandle parent;  // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    // `co_await Child();` runs the child routine to its end as part of this one.
    struct NestedAwaiter {
        CoHandle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
        void await_resume() const;
    };
    NestedAwaiter operator co_await() && { return {handle_}; }

    CoHandle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(CoHandle handle) : handle_(handle) {}
    CoHandle handle_;
};

// Stops one routine. Copies refer to the same routine; reads not running once it ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}

    void Stop() const;
    bool running() const;

  private:
    std::weak_ptr<RoutineTask> task_;
};

// Woken: resumed by what it waits on (a tween, a join) through a RoutineWaker, never by a stage.
enum class RoutineWaitKind {
    None,
    GameTime,
    RealTime,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Until,
    Flag,
    Woken
};

// What a routine is waiting for. Built by the functions below; awaited with co_await.
struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
    const bool* flag = nullptr;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle routine);
    void await_resume() const noexcept {}
};

// Resumes one suspended routine from whatever it waits on. Only the wait it was made for
// counts: once the routine has resumed, moved on or ended, Wake does nothing. Main thread.
class RoutineWaker {
  public:
    RoutineWaker() = default;
    RoutineWaker(std::weak_ptr<RoutineTask> task, std::uint64_t serial)
        : task_(std::move(task)), serial_(serial) {}

    // Resumes the routine at once, unless its owner is gone: then it just ends.
    void Wake() const;

  private:
    std::weak_ptr<RoutineTask> task_;
    std::uint64_t serial_ = 0;
};

// For awaitables: suspends `routine` until the returned waker is woken. An empty waker (and
// an error in the log) when `routine` runs outside a started routine.
RoutineWaker SuspendUntilWoken(Routine::CoHandle routine);

// Game seconds (scaled by timeScale); resumes in the routine stage of a later frame.
RoutineWait Wait(double seconds);
// Real seconds, whatever timeScale is.
RoutineWait WaitRealtime(double seconds);
RoutineWait NextFrame();
// After the render stage of this frame.
RoutineWait EndOfFrame();
// After the next fixed step's FixedUpdate.
RoutineWait NextFixedStep();
// Checked in the routine stage of each following frame until it holds.
RoutineWait Until(std::function<bool()> predicate);
// Resumes in the routine stage once *flag is true; the flag must outlive the wait.
RoutineWait UntilSet(const bool* flag);

}  // namespace engine
