#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <thread>

namespace wire {

// The one background thread that runs every socket of a process. It must outlive every client and
// server that uses its executor. Destroy it from the thread that created it, never from a handler
// running on it. It polls for a few tens of microseconds after each burst of work before it
// sleeps: a little CPU for a shorter round trip.
class IoThread {
  public:
    IoThread();
    ~IoThread();
    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;

    boost::asio::any_io_executor Executor();

  private:
    void Run();

    boost::asio::io_context context_{
        1};  // one thread runs it: lets Asio skip its shared queue for its own work
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    std::thread thread_;
};

}  // namespace wire
