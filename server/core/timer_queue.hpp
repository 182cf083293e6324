#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "server/core/clock.hpp"

namespace corvanta::server {

// Deadlines on one thread. Whoever owns the thread calls RunDue() when NextDue() has passed.
class TimerQueue {
  public:
    using Id = std::uint64_t;

    explicit TimerQueue(const Clock& clock) : clock_(clock) {}

    Id After(std::int64_t delayMs, std::function<void()> task);
    void Cancel(Id id);
    // Runs every task whose deadline has passed, in deadline order (ties in scheduling order),
    // including tasks scheduled by those tasks when they are already due.
    void RunDue();
    std::optional<std::int64_t> NextDue() const;
    const Clock& clock() const { return clock_; }

  private:
    const Clock& clock_;
    Id nextId_ = 1;
    std::map<std::pair<std::int64_t, Id>, std::function<void()>> tasks_;
    std::map<Id, std::int64_t> deadlines_;
};

// One pending timer owned by an object: rescheduling or destroying it cancels the old one.
class TimerSlot {
  public:
    explicit TimerSlot(TimerQueue& queue) : queue_(queue) {}
    ~TimerSlot() { Cancel(); }
    TimerSlot(const TimerSlot&) = delete;
    TimerSlot& operator=(const TimerSlot&) = delete;

    void Start(std::int64_t delayMs, std::function<void()> task);
    void Cancel();
    bool Pending() const { return id_ != 0; }
    std::int64_t DueMs() const { return due_; }

  private:
    TimerQueue& queue_;
    TimerQueue::Id id_ = 0;
    std::int64_t due_ = 0;
};

}  // namespace corvanta::server
