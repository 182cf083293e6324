#include "engine/gfx/widgets/animator.hpp"

#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"

namespace engine::gfx {

bool Animator::SetTrigger(const std::string& name, std::function<void()> onComplete) {
    if (!clips_.contains(name)) return false;
    Stop();
    current_ = name;
    onComplete_ = std::move(onComplete);
    PlayStep(0, ++run_);
    return true;
}

void Animator::Stop() {
    step_.Cancel();
    ++run_;
    current_.clear();
    onComplete_ = nullptr;
}

void Animator::PlayStep(std::size_t index, std::uint64_t run) {
    const AnimClip& clip = clips_.at(current_);
    if (index >= clip.size()) {
        auto done = std::move(onComplete_);
        current_.clear();
        onComplete_ = nullptr;
        if (done) done();
        return;
    }
    const AnimStep& s = clip[index];
    Node& n = node();
    switch (s.kind) {
        case AnimStep::Kind::MoveLocal:
            step_ = Tween::MoveLocal(n, s.target, s.duration);
            break;
        case AnimStep::Kind::Scale:
            step_ = Tween::Scale(n, s.target, s.duration);
            break;
        case AnimStep::Kind::RotateLocal:
            step_ = Tween::RotateLocal(n, s.target, s.duration);
            break;
        case AnimStep::Kind::Fade:
            step_ = Tween::Fade(n, s.alpha, s.duration);
            break;
        case AnimStep::Kind::Wait:
            step_ = Tween::Value(n, 0, 1, s.duration, [](float) {});
            break;
    }
    Handle<Animator> self(*this);
    step_.SetEase(s.ease).OnComplete([self, index, run] {
        if (Animator* animator = self.get(); animator && animator->run_ == run)
            animator->PlayStep(index + 1, run);
    });
}

}  // namespace engine::gfx
