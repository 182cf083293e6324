#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace wire {

struct BackoffPolicy {
    std::chrono::milliseconds initial{500};
    std::chrono::milliseconds maximum{30000};
    double multiplier = 2.0;
    double jitter = 0.5;  // each delay is drawn from [d * (1 - jitter), d]
};

// Delays for a caller's reconnect attempts: exponential growth capped at `maximum`, randomised so
// that many clients dropped at once do not come back in step. Never overflows, however many
// attempts are made.
class Backoff {
  public:
    explicit Backoff(BackoffPolicy policy = {}, std::uint64_t seed = std::random_device{}());

    std::chrono::milliseconds Next();
    void Reset();
    std::uint32_t Attempts() const { return attempts_; }

  private:
    BackoffPolicy policy_;
    std::mt19937_64 random_;
    std::uint32_t attempts_ = 0;
};

}  // namespace wire
