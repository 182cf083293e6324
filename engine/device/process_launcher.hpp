#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

// Starts programs from an argument vector (never through a shell, so no argument is ever
// parsed as a command) without waiting for them. Finished children are reaped on the next
// launch and on destruction, so none lingers as a zombie while we run.
class ProcessLauncher {
  public:
    ProcessLauncher() = default;
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;
    ~ProcessLauncher();

    // argv[0] is looked up on PATH. False (and logged) when the program cannot be started.
    bool Launch(const std::vector<std::string>& argv);
    // Blocks until every child started here has exited; gives how many exited with status 0
    // since the last call, counting those already reaped by a later launch.
    int WaitForAll();

  private:
    void ReapFinished();

    std::vector<pid_t> running_;
    int cleanExits_ = 0;
};

}  // namespace engine
