#pragma once

namespace engine {

// Keeps a frame loop to a rate by measured time: each frame is due one period after the one
// before; a frame that ran late moves the schedule on rather than rushing to catch up. After two
// frames running that showed nothing new and took no input the next waits two periods: a still
// screen is looked at half as often, and whatever moves runs at the full rate from its first
// change. One such frame is not enough: something that steps every other frame (sparks at half
// the rate) would be slowed to a third.
class FramePacer {
  public:
    // `rate` frames a second; anything not above zero gives kDefaultRate.
    static constexpr double kDefaultRate = 60;
    explicit FramePacer(double rate);

    double period() const { return period_; }
    // Called when a frame has run, with the time now and when the frame started: how long to
    // wait before the next one (0 when it is due already).
    double WaitAfterFrame(double frameStarted, double now, bool showedChange = true);

  private:
    double period_;
    double due_ = -1;      // start of the next frame; none yet
    int stillFrames_ = 0;  // frames running that showed no change
};

}  // namespace engine
