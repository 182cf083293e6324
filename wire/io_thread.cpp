#include "wire/io_thread.hpp"

#include <chrono>

namespace wire {
namespace {

// After a burst of work the thread keeps polling this long before it sleeps. The answer to what it
// just sent, or the caller's next post, usually lands inside that window: catching it awake saves
// a kernel wake-up on every hop of a round trip, for at most this much spinning per burst.
constexpr std::chrono::microseconds kLinger{50};

}  // namespace

IoThread::IoThread() : work_(context_.get_executor()), thread_([this] { Run(); }) {}

IoThread::~IoThread() {
    work_.reset();
    context_.stop();
    if (thread_.joinable()) thread_.join();
}

boost::asio::any_io_executor IoThread::Executor() {
    return context_.get_executor();
}

void IoThread::Run() {
    using Clock = std::chrono::steady_clock;
    while (context_.run_one() != 0) {  // sleeps until there is work; 0 once stopped
        auto lastWork = Clock::now();
        while (!context_.stopped()) {
            if (context_.poll() != 0) {
                lastWork = Clock::now();
            } else if (Clock::now() - lastWork > kLinger) {
                break;
            }
        }
    }
}

}  // namespace wire
