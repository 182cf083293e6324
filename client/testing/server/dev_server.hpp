#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace corvanta::testing {

struct DevServerOptions {
    // Short waits and quick robots, so that a whole game takes seconds.
    bool quickGames = false;
    // Merged into the development settings last, key by key.
    nlohmann::json overrides = nlohmann::json::object();
};

// The real development server on a free loopback port, in a folder of its own that holds the
// cipher file, its data and its output. Stopped and the folder removed when it goes out of scope.
class DevServer {
  public:
    static constexpr const char* kKey = "e2eKey0123456789e2eKey0123456789";
    static constexpr const char* kVector = "e2eVector0123456";

    explicit DevServer(DevServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    bool running() const { return process_ && process_->running(); }
    void Start();  // again after Stop or Kill: the same port and the same data
    void Stop();
    void Kill();

    // The server's operator subcommand (`words`: "ledger ACCOUNT", "tables", ...) run against
    // this server; its JSON answer, or null when it gave none within 30 s.
    nlohmann::json Operator(const std::vector<std::string>& words);

    int port() const { return port_; }
    std::string baseUrl() const;  // "http://127.0.0.1:PORT/"
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path cipherFile() const { return dir_ / "cipher.json"; }
    std::filesystem::path dataDir() const { return dir_ / "server"; }

  private:
    std::filesystem::path dir_;
    int port_ = 0;
    std::unique_ptr<ChildProcess> process_;
    int starts_ = 0;
    int operatorRuns_ = 0;
};

}  // namespace corvanta::testing
