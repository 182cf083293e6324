#pragma once

#include <cstdint>

namespace corvanta::server {

// Milliseconds; the table engine and every log read time only through this, so tests can drive it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() const = 0;
};

// Wall-clock milliseconds since the Unix epoch.
class SystemClock final : public Clock {
  public:
    std::int64_t NowMs() const override;
};

// Time that moves only when told to.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(std::int64_t startMs = 1'700'000'000'000) : now_(startMs) {}
    std::int64_t NowMs() const override { return now_; }
    void Advance(std::int64_t ms) { now_ += ms; }

  private:
    std::int64_t now_;
};

}  // namespace corvanta::server
