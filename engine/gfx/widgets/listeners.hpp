#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::gfx {

// A widget's callback list (a button's on-click): callers add to it and clear it. Invoking
// runs a copy, so a listener may clear or extend the list while it runs.
template <class... Args>
class Listeners {
  public:
    void AddListener(std::function<void(Args...)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t size() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& listener : snapshot) listener(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine::gfx
