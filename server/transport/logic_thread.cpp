#include "server/transport/logic_thread.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include <chrono>

namespace corvanta::server {

LogicLoop::LogicLoop(const Clock& clock, bool realTime)
    : clock_(clock), realTime_(realTime), timers_(clock), wake_(context_) {}

void LogicLoop::Post(std::function<void()> task) {
  boost::asio::post(context_, [this, task = std::move(task)] {
    task();
    timers_.RunDue();
    Rearm();
  });
}

void LogicLoop::Rearm() {
  if (!realTime_) return;
  const auto due = timers_.NextDue();
  wake_.cancel();
  if (!due) return;
  wake_.expires_after(std::chrono::milliseconds(std::max<std::int64_t>(0, *due - clock_.NowMs())));
  wake_.async_wait([this](const boost::system::error_code& error) {
    if (error) return;
    timers_.RunDue();
    Rearm();
  });
}

void LogicLoop::Run() {
  auto guard = boost::asio::make_work_guard(context_);
  Post([] {});
  context_.run();
}

void LogicLoop::Stop() { context_.stop(); }

}  // namespace corvanta::server
