#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace corvanta::testing {

// A loopback port nothing listens on at the moment of asking.
int FreeLoopbackPort();

// A program run as a child process, its standard output written to `output`. Ended with SIGTERM
// and reaped when it goes out of scope.
class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& args,
                          const std::filesystem::path& output = "/dev/null");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return pid_ > 0; }
    void Stop();  // SIGTERM, as an operator stops it
    void Kill();  // SIGKILL, as a crash or the kernel ends it
    // The exit code (128 + signal when a signal ended it) once the process ends within `limit`;
    // -1 when it is still running then.
    int WaitForExit(std::chrono::milliseconds limit);

  private:
    void EndWith(int signal);
    int Reap();

    pid_t pid_ = -1;
    int pidfd_ = -1;  // readable once the child has ended, so waiting needs no polling loop
};

}  // namespace corvanta::testing
