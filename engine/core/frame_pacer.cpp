#include "engine/core/frame_pacer.hpp"

namespace engine {

FramePacer::FramePacer(double rate) : period_(1.0 / (rate > 0 ? rate : kDefaultRate)) {}

double FramePacer::WaitAfterFrame(double frameStarted, double now, bool showedChange) {
    stillFrames_ = showedChange ? 0 : stillFrames_ + 1;
    due_ = (due_ < 0 ? frameStarted : due_) + (stillFrames_ >= 2 ? 2 * period_ : period_);
    // More than a period behind (a slow frame, a suspended process): start afresh from now.
    if (due_ < now - period_) due_ = now;
    return due_ > now ? due_ - now : 0;
}

}  // namespace engine
