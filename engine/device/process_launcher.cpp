#include "engine/device/process_launcher.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"

extern char** environ;

namespace engine {

ProcessLauncher::~ProcessLauncher() { ReapFinished(); }

bool ProcessLauncher::Launch(const std::vector<std::string>& argv) {
  ReapFinished();
  if (argv.empty()) {
    return false;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) {
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  pid_t child = 0;
  const int error = posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    LogWarn("cannot start " + argv[0] + ": " + std::strerror(error));
    return false;
  }
  running_.push_back(child);
  return true;
}

int ProcessLauncher::WaitForAll() {
  int succeeded = 0;
  for (pid_t child : running_) {
    int status = 0;
    pid_t waited = 0;
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ++succeeded;
    }
  }
  running_.clear();
  return succeeded;
}

void ProcessLauncher::ReapFinished() {
  std::erase_if(running_, [](pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) != 0;
  });
}

}  // namespace engine
