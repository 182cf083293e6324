#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

// One step of the walk-through: a message typed out the first time the step shows.
class TutorialStep : public engine::Component {
  public:
    TutorialStep(engine::gfx::Text& text, std::string message, bool isAnimate = true);

    void Show();
    void Hide();
    bool shown() const;
    const std::string& message() const { return message_; }
    std::string shownText() const;

    bool isAnimate = true;

  private:
    engine::Routine TypeMessage();

    engine::Handle<engine::gfx::Text> text_;
    std::string message_;
    bool typed_ = false;
};

}  // namespace corvanta
