#include "wire/io_thread.hpp"

namespace wire {

IoThread::IoThread() : work_(context_.get_executor()), thread_([this] { context_.run(); }) {}

IoThread::~IoThread() {
  work_.reset();
  context_.stop();
  if (thread_.joinable()) thread_.join();
}

boost::asio::any_io_executor IoThread::Executor() { return context_.get_executor(); }

}  // namespace wire
