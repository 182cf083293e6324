/*
 * Runs a clip as a coroutine that turns its steps into tweens one at a time. SetTrigger finds the
 * clip, stops the current one and starts Play, which waits on each tween that StartStep makes. The
 * routine and its current tween are kept in members so that Stop can end both.
 */
#include "engine/gfx/widgets/animator.hpp"

#include <utility>

#include "engine/core/node.hpp"

namespace engine::gfx {

// An unknown name returns before Stop, so the clip already playing goes on.
bool Animator::SetTrigger(const std::string& name, std::function<void()> onComplete) {
    const auto clip = clips_.find(name);
    if (clip == clips_.end()) return false;
    Stop();
    // The clip is copied into the routine: AddClip may replace it while it plays.
    player_ = StartRoutine(Play(clip->second, std::move(onComplete)));
    return true;
}

void Animator::Stop() {
    player_.Stop();
    step_.Cancel();
}

Routine Animator::Play(AnimClip clip, std::function<void()> onComplete) {
    for (const AnimStep& step : clip) {
        if (step.kind == AnimStep::Kind::Wait) {
            co_await Wait(step.duration);
            continue;
        }
        step_ = StartStep(step);
        // A false result means the tween was cut short, so the remaining steps and onComplete are
        // skipped.
        if (!co_await step_) co_return;
    }
    if (onComplete) onComplete();  // last: it may start the next clip
}

Tween Animator::StartStep(const AnimStep& step) {
    Node& n = node();
    Tween tween;
    switch (step.kind) {
        case AnimStep::Kind::MoveLocal:
            tween = Tween::MoveLocal(n, step.target, step.duration);
            break;
        case AnimStep::Kind::Scale:
            tween = Tween::Scale(n, step.target, step.duration);
            break;
        case AnimStep::Kind::RotateLocal:
            tween = Tween::RotateLocal(n, step.target, step.duration);
            break;
        case AnimStep::Kind::Fade:
            tween = Tween::Fade(n, step.alpha, step.duration);
            break;
        // Play handles waits itself and does not send them here.
        case AnimStep::Kind::Wait:
            break;
    }
    tween.SetEase(step.ease).BindTo(*this);
    return tween;
}

}  // namespace engine::gfx
