#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "wire/poster.hpp"

namespace wire {

// A thread-safe queue of work for one owning thread, for programs without a frame loop (tools,
// tests, a server's logic thread): any thread posts through poster(), the owner runs the work.
class WorkQueue {
  public:
    Poster poster() {
        return [shared = shared_](std::function<void()> task) {
            {
                std::lock_guard lock(shared->mutex);
                shared->tasks.push_back(std::move(task));
                shared->queued.fetch_add(1, std::memory_order_release);
            }
            shared->ready.notify_all();
        };
    }

    // Runs posted work on this thread until `done()` holds; false when `limit` passes first.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::unique_lock lock(shared_->mutex);
            if (!shared_->ready.wait_until(lock, deadline, [&] { return !shared_->tasks.empty(); }))
                return done();
            auto task = Pop();
            lock.unlock();
            task();
        }
        return true;
    }

    // Waits, without running anything, until at least one piece of work has arrived.
    bool WaitForTask(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(shared_->mutex);
        return shared_->ready.wait_for(lock, limit, [&] { return !shared_->tasks.empty(); });
    }

    // Runs whatever has arrived so far. Cheap when nothing has: a frame loop calls it every frame.
    void Drain() {
        while (shared_->queued.load(std::memory_order_acquire) != 0) {
            std::unique_lock lock(shared_->mutex);
            if (shared_->tasks.empty()) return;
            auto task = Pop();
            lock.unlock();
            task();
        }
    }

  private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::function<void()>> tasks;
        std::atomic<std::size_t> queued{0};  // tasks.size(), readable without the lock
    };

    // With the lock held.
    std::function<void()> Pop() {
        auto task = std::move(shared_->tasks.front());
        shared_->tasks.pop_front();
        shared_->queued.fetch_sub(1, std::memory_order_relaxed);
        return task;
    }
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace wire
