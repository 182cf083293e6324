/*
 * Reads the system wall clock, which can jump when the host's time is corrected.
 */
#include "server/core/clock.hpp"

#include <chrono>

namespace corvanta::server {

std::int64_t SystemClock::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace corvanta::server
