/*
 * Keeps tasks sorted by due time and then id, with a second map from id to due time so that Cancel
 * can rebuild a task's key. Both maps gain and lose entries together. TimerSlot builds on this to
 * hold at most one pending task.
 */
#include "server/core/timer_queue.hpp"

namespace corvanta::server {

TimerQueue::Id TimerQueue::After(std::int64_t delayMs, std::function<void()> task) {
    const Id id = nextId_++;
    const std::int64_t due = clock_.NowMs() + (delayMs < 0 ? 0 : delayMs);
    tasks_.emplace(std::make_pair(due, id), std::move(task));
    deadlines_.emplace(id, due);
    return id;
}

void TimerQueue::Cancel(Id id) {
    const auto it = deadlines_.find(id);
    if (it == deadlines_.end()) return;
    tasks_.erase({it->second, id});
    deadlines_.erase(it);
}

void TimerQueue::RunDue() {
    while (!tasks_.empty()) {
        auto first = tasks_.begin();
        if (first->first.first > clock_.NowMs()) return;
        // The task leaves both maps before it runs, so it can schedule or cancel timers, and
        // cancelling its own id does nothing.
        auto task = std::move(first->second);
        deadlines_.erase(first->first.second);
        tasks_.erase(first);
        task();
    }
}

std::optional<std::int64_t> TimerQueue::NextDue() const {
    if (tasks_.empty()) return std::nullopt;
    return tasks_.begin()->first.first;
}

void TimerSlot::Start(std::int64_t delayMs, std::function<void()> task) {
    Cancel();
    due_ = queue_.clock().NowMs() + delayMs;
    // id_ is cleared first, so the task sees Pending() as false and may call Start again.
    id_ = queue_.After(delayMs, [this, task = std::move(task)] {
        id_ = 0;
        task();
    });
}

void TimerSlot::Cancel() {
    if (id_ != 0) queue_.Cancel(id_);
    id_ = 0;
}

}  // namespace corvanta::server
