#pragma once

#include <functional>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/node.hpp"

namespace engine::gfx {

// On a pop-up the system back key (Escape on a desktop) closes. The key goes to the topmost one
// shown alone: the last drawn of those active, not scaled to nothing and not being destroyed;
// what it does then (close, or nothing while the pop-up cannot close yet) is its own. With none
// shown the key is raised as Input::backPressed.
class BackCloser : public Component {
  public:
    explicit BackCloser(std::function<void()> close) : close_(std::move(close)) {}
    void Close() const {
        if (close_) close_();
    }

  private:
    std::function<void()> close_;
};

// The topmost shown closer under `root` (drawing order: a node before its children, siblings
// in order), or null.
BackCloser* TopmostBackCloser(const Node& root);

}  // namespace engine::gfx
