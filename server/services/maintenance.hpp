#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "server/core/connection_registry.hpp"
#include "server/core/timer_queue.hpp"

namespace corvanta::server {

// Planned downtime. While one is scheduled the configuration carries "MMSFLAG" true and its start
// and end; from its start to its end "MM" is true. Every change is pushed to every connected
// client as "MMOF"; the end clears it by itself.
class Maintenance {
  public:
    static constexpr const char* kDefaultMessage = "We are under maintanance!";

    Maintenance(ConnectionRegistry& registry, TimerQueue& timers);

    // Times are milliseconds since the epoch; false when the end is not after the start or already
    // past.
    bool Schedule(std::int64_t startMs, std::int64_t endMs, std::string message = kDefaultMessage);
    void Cancel();

    bool Scheduled() const { return scheduled_; }
    std::int64_t Now() const { return timers_.clock().NowMs(); }
    bool Active() const;
    // "MM", "MMSFLAG", "MMSD", "MMED", "MMMSG", for the configuration reply and "MMOF".
    nlohmann::json ConfigFields() const;

    static std::string IsoTime(std::int64_t ms);  // "2026-01-02T03:04:05Z"

  private:
    void Announce() const;

    ConnectionRegistry& registry_;
    TimerQueue& timers_;
    bool scheduled_ = false;
    std::int64_t startMs_ = 0;
    std::int64_t endMs_ = 0;
    std::string message_ = kDefaultMessage;
    TimerSlot start_;
    TimerSlot end_;
};

}  // namespace corvanta::server
