#pragma once

namespace engine {

// Keeps a frame loop to a rate by measured time: each frame is due one period after the one
// before; a frame that ran late moves the schedule on rather than rushing to catch up. A frame
// that showed nothing new and took no input is followed after two periods: a still screen is
// looked at half as often, and whatever moves runs at the full rate from its first change.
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
    double due_ = -1;  // start of the next frame; none yet
};

}  // namespace engine
