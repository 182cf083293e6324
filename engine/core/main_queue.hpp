#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread. Any thread posts; the frame drains it first, in arrival
// order. Work posted while draining waits for the next frame.
class MainQueue {
  public:
    void Post(std::function<void()> work);
    void Drain();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> draining_;  // kept to reuse its storage
};

}  // namespace engine
