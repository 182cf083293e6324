/*
 * Limits requests without a timer of its own: the tokens earned since the last call are worked out
 * when the next one arrives.
 */
#pragma once

#include <cstdint>

#include "server/core/clock.hpp"

namespace corvanta::server {

// A token bucket: `perSecond` requests on average, bursts up to `burst`.
class RateLimiter {
  public:
    RateLimiter(const Clock& clock, double perSecond, double burst)
        : clock_(clock),
          perSecond_(perSecond),
          burst_(burst),
          tokens_(burst),
          lastMs_(clock.NowMs()) {}

    bool Allow() {
        const std::int64_t now = clock_.NowMs();
        // At 10 per second, 250 ms add 2.5 tokens; a long pause adds no more than `burst` allows.
        tokens_ =
            std::min(burst_, tokens_ + static_cast<double>(now - lastMs_) * perSecond_ / 1000.0);
        lastMs_ = now;
        // A refusal keeps the fraction, so waiting still adds up.
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

  private:
    const Clock& clock_;
    double perSecond_;
    double burst_;
    double tokens_;
    std::int64_t lastMs_;
};

}  // namespace corvanta::server
