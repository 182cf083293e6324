/*
 * Swaps the posted work out under the lock and runs it with the lock released, so a work item may
 * call Post itself without deadlocking.
 */
#include "engine/core/main_queue.hpp"

namespace engine {

void MainQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        draining_.swap(pending_);
    }
    for (auto& work : draining_) work();
    draining_.clear();
}

bool MainQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace engine
