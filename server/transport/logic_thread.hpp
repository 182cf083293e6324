#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <functional>

#include "server/core/clock.hpp"
#include "server/core/timer_queue.hpp"

namespace corvanta::server {

// The one thread that owns all game state: every request, disconnect and timer runs here, in
// order, so nothing in the game logic is locked. With a real clock it wakes for the timer
// queue's deadlines; with a virtual one the owner advances time through Post().
class LogicLoop {
  public:
    LogicLoop(const Clock& clock, bool realTime);
    LogicLoop(const LogicLoop&) = delete;
    LogicLoop& operator=(const LogicLoop&) = delete;

    // From any thread.
    void Post(std::function<void()> task);
    // Runs on the calling thread until Stop().
    void Run();
    void Stop();

    TimerQueue& Timers() { return timers_; }
    boost::asio::io_context& Context() { return context_; }

  private:
    void Rearm();

    const Clock& clock_;
    bool realTime_;
    boost::asio::io_context context_;
    TimerQueue timers_;
    boost::asio::steady_timer wake_;
};

}  // namespace corvanta::server
