#include "engine/core/frame_pacer.hpp"

namespace engine {

FramePacer::FramePacer(double rate) : period_(1.0 / (rate > 0 ? rate : kDefaultRate)) {}

double FramePacer::WaitAfterFrame(double frameStarted, double now, bool showedChange) {
    due_ = (due_ < 0 ? frameStarted : due_) + (showedChange ? period_ : 2 * period_);
    // More than a period behind (a slow frame, a suspended process): start afresh from now.
    if (due_ < now - period_) due_ = now;
    return due_ > now ? due_ - now : 0;
}

}  // namespace engine
