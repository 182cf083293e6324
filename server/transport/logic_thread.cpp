/*
 * Runs posted tasks and due timers on the thread that calls Run. After a task the due timers run
 * and the wake-up is set again, since the task may have added or cancelled a timer.
 */
#include "server/transport/logic_thread.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <exception>
#include <iostream>

namespace corvanta::server {

namespace {

// A fault in one task (a storage error, say) is reported and the loop goes on with the next.
template <typename Task>
void Guarded(Task&& task) {
    try {
        task();
    } catch (const std::exception& error) {
        std::cerr << "corvanta-server: a task failed: " << error.what() << std::endl;
    }
}

}  // namespace

LogicLoop::LogicLoop(const Clock& clock, bool realTime)
    : clock_(clock), realTime_(realTime), timers_(clock), wake_(context_) {}

void LogicLoop::Post(std::function<void()> task) {
    boost::asio::post(context_, [this, task = std::move(task)] {
        Guarded(task);
        // Guarded separately, so a failing task does not hold up timers that are due.
        Guarded([this] { timers_.RunDue(); });
        Rearm();
    });
}

void LogicLoop::Rearm() {
    if (!realTime_) return;
    const auto due = timers_.NextDue();
    wake_.cancel();
    if (!due) return;
    // A deadline already past would give a negative wait; it is raised to 0 and fires at once.
    wake_.expires_after(
        std::chrono::milliseconds(std::max<std::int64_t>(0, *due - clock_.NowMs())));
    wake_.async_wait([this](const boost::system::error_code& error) {
        // A cancelled wait ends here with an error; the Rearm that cancelled it has taken over.
        if (error) return;
        Guarded([this] { timers_.RunDue(); });
        Rearm();
    });
}

void LogicLoop::Run() {
    // Keeps run() from returning while no work is queued.
    auto guard = boost::asio::make_work_guard(context_);
    // The empty task arms the wake-up for timers that were added before Run.
    Post([] {});
    context_.run();
}

void LogicLoop::Stop() {
    context_.stop();
}

}  // namespace corvanta::server
