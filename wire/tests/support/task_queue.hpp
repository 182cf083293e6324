#pragma once

#include "wire/poster.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace wire::test {

// Stands in for the game's main-thread queue: the library posts into it from its threads, the
// test thread runs what arrived.
class TaskQueue {
 public:
  Poster poster() {
    return [shared = shared_](std::function<void()> task) {
      {
        std::lock_guard lock(shared->mutex);
        shared->tasks.push_back(std::move(task));
      }
      shared->ready.notify_all();
    };
  }

  // Runs posted tasks on this thread until `done()` holds; false when `limit` passes first.
  // The limit is a safety net against hangs, never the thing under test.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      std::unique_lock lock(shared_->mutex);
      if (!shared_->ready.wait_until(lock, deadline, [&] { return !shared_->tasks.empty(); })) return done();
      auto task = std::move(shared_->tasks.front());
      shared_->tasks.pop_front();
      lock.unlock();
      task();
    }
    return true;
  }

  // Waits, without running anything, until at least one task has arrived.
  bool WaitForTask(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(shared_->mutex);
    return shared_->ready.wait_for(lock, limit, [&] { return !shared_->tasks.empty(); });
  }

  // Runs whatever has arrived so far.
  void Drain() {
    for (;;) {
      std::unique_lock lock(shared_->mutex);
      if (shared_->tasks.empty()) return;
      auto task = std::move(shared_->tasks.front());
      shared_->tasks.pop_front();
      lock.unlock();
      task();
    }
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> tasks;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace wire::test
