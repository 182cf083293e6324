/*
 * Keeps one downtime window and tells the connected accounts when it changes. Schedule stores the
 * window and arms a timer for its start and one for its end. The start timer only announces, since
 * Active compares the clock with the window at each call; the end timer runs Cancel, which clears
 * the window. Announce sends what ConfigFields reports at that moment, so the state must be
 * changed before it is called.
 */
#include "server/services/maintenance.hpp"

#include <ctime>

#include "server/core/message.hpp"

namespace corvanta::server {

Maintenance::Maintenance(ConnectionRegistry& registry, TimerQueue& timers)
    : registry_(registry), timers_(timers), start_(timers), end_(timers) {}

bool Maintenance::Schedule(std::int64_t startMs, std::int64_t endMs, std::string message) {
    const std::int64_t now = timers_.clock().NowMs();
    if (endMs <= startMs || endMs <= now) return false;
    scheduled_ = true;
    startMs_ = startMs;
    endMs_ = endMs;
    message_ = message.empty() ? kDefaultMessage : std::move(message);
    if (startMs > now) {
        start_.Start(startMs - now, [this] { Announce(); });
    } else {
        // A window that has already begun is announced below; a start timer left from an earlier
        // window must not fire.
        start_.Cancel();
    }
    end_.Start(endMs - now, [this] { Cancel(); });
    Announce();
    return true;
}

void Maintenance::Cancel() {
    scheduled_ = false;
    start_.Cancel();
    end_.Cancel();
    Announce();
}

bool Maintenance::Active() const {
    const std::int64_t now = timers_.clock().NowMs();
    // The start belongs to the window and the end does not: from 1000 to 2000 it is active at 1999
    // but not at 2000.
    return scheduled_ && now >= startMs_ && now < endMs_;
}

nlohmann::json Maintenance::ConfigFields() const {
    if (!scheduled_) return {{"MM", false}, {"MMSFLAG", false}, {"MMMSG", message_}};
    return {{"MM", Active()},
            {"MMSFLAG", true},
            {"MMSD", IsoTime(startMs_)},
            {"MMED", IsoTime(endMs_)},
            {"MMMSG", message_}};
}

void Maintenance::Announce() const {
    const auto message = Message("MMOF", ConfigFields());
    for (const auto& account : registry_.OnlineAccounts())
        registry_.SendToAccount(account, message);
}

std::string Maintenance::IsoTime(std::int64_t ms) {
    // Milliseconds are cut off, so 1999 is shown as second 1.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace corvanta::server
