/*
 * Shows one message, typed out or all at once, and starts this only once: typed_ stays set after
 * the first Show, so later calls just make the node active again.
 */
#include "client/tutorial/tutorial_step.hpp"

#include <utility>

#include "engine/core/node.hpp"

namespace corvanta {

TutorialStep::TutorialStep(engine::gfx::Text& text, std::string message, bool animate)
    : isAnimate(animate), text_(text), message_(std::move(message)) {}

void TutorialStep::Show() {
    node().SetActive(true);
    if (typed_) return;
    typed_ = true;
    if (!isAnimate) {
        if (auto* text = text_.get()) text->SetText(message_);
        return;
    }
    StartRoutine(TypeMessage());
}

void TutorialStep::Hide() {
    node().SetActive(false);
}

bool TutorialStep::shown() const {
    return node().activeSelf();
}

std::string TutorialStep::shownText() const {
    const auto* text = text_.get();
    return text ? text->text() : std::string();
}

engine::Routine TutorialStep::TypeMessage() {
    auto* text = text_.get();
    if (!text) co_return;
    text->SetText("");
    for (std::size_t shown = 1; shown <= message_.size(); ++shown) {
        co_await engine::WaitRealtime(0.03);
        // The widget may be gone after a wait, so the handle is read anew for each character. A
        // message of 100 characters takes about 3 seconds.
        if (auto* live = text_.get()) live->SetText(message_.substr(0, shown));
    }
}

}  // namespace corvanta
