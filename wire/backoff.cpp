/*
 * Works out the next delay from the number of attempts so far, then spreads it at random below
 * that value.
 */
#include "wire/backoff.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wire {

Backoff::Backoff(BackoffPolicy policy, std::uint64_t seed) : policy_(policy), random_(seed) {}

std::chrono::milliseconds Backoff::Next() {
    const double initial = static_cast<double>(std::max<std::int64_t>(policy_.initial.count(), 0));
    const double maximum = static_cast<double>(std::max<std::int64_t>(policy_.maximum.count(), 0));
    const double multiplier = std::max(policy_.multiplier, 1.0);
    // In floating point the growth saturates at infinity instead of wrapping; the cap then applies.
    const double grown = initial * std::pow(multiplier, static_cast<double>(attempts_));
    // With the default policy the seventh call has 500 * 2^6 = 32000, capped to 30000, and the
    // jitter then draws from 15000 to 30000.
    const double delay = std::min(std::isfinite(grown) ? grown : maximum, maximum);
    const double jitter = std::clamp(policy_.jitter, 0.0, 1.0);
    std::uniform_real_distribution<double> spread(delay * (1.0 - jitter), delay);
    // Stops at the largest value, since wrapping to 0 would bring back the short first delays.
    if (attempts_ < std::numeric_limits<std::uint32_t>::max()) ++attempts_;
    return std::chrono::milliseconds(
        static_cast<std::int64_t>(jitter > 0.0 ? spread(random_) : delay));
}

void Backoff::Reset() {
    attempts_ = 0;
}

}  // namespace wire
