#pragma once

namespace engine {

// Source of real time in seconds. Game code never reads the wall clock; it reads the
// engine's frame time, which comes from here.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// Monotonic real time for real runs.
class SteadyClock final : public Clock {
  public:
    double Now() const override;
};

// Time that moves only when a test moves it.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(double start = 0) : now_(start) {}
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

  private:
    double now_;
};

}  // namespace engine
