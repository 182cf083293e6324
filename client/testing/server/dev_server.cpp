/*
 * Runs the server binary as a child process in a temporary folder of its own. The constructor
 * writes the cipher file and the merged settings before it starts the process, since both are
 * passed on the command line. The folder and port stay fixed for the object's life, so a restart
 * after Stop or Kill finds the same data at the same address. Operator runs the same binary a
 * second time, as a short-lived command against that port and data.
 */
#include "dev_server.hpp"

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace corvanta::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The process id separates test programs running side by side, and the counter separates servers
// within one.
fs::path FreshFolder() {
    static std::atomic<int> made{0};
    const fs::path dir =
        fs::temp_directory_path() /
        ("corvanta-dev-server-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    // Process ids come round again, so an earlier run may have left a folder with this name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

Json QuickGames() {
    return {{"timings",
             {{"gatherMs", 300},
              {"robotFillMs", 500},
              {"roundStartSeconds", 3},
              {"dealMs", 1500},
              {"robotThinkMinMs", 200},
              {"robotThinkMaxMs", 400},
              {"nextGameSeconds", 3}}}};
}

}  // namespace

DevServer::DevServer(DevServerOptions options) : dir_(FreshFolder()), port_(FreeLoopbackPort()) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Start.
    std::ofstream(cipherFile()) << Json{{"EncKeyString", kKey}, {"EncIvString", kVector}}.dump();
    Json settings = Json::parse(std::ifstream(CORVANTA_SERVER_SETTINGS));
    if (options.quickGames) settings.merge_patch(QuickGames());
    // Applied last so that a test's values win over the quick ones. Merging goes into nested
    // objects: {"timings": {"dealMs": 50}} changes that one wait and keeps the others, while a
    // null value removes its key.
    settings.merge_patch(options.overrides);
    std::ofstream(dir_ / "server.json") << settings.dump(2);
    Start();
}

DevServer::~DevServer() {
    // The server must have ended before its folder is removed, or it could still be writing there.
    process_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void DevServer::Start() {
    if (running()) return;
    // Each run writes its own output file, so a restart keeps what the first run said.
    const fs::path output = dir_ / ("server-" + std::to_string(++starts_) + ".out");
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{CORVANTA_SERVER_BINARY, "--settings",
                                 (dir_ / "server.json").string(), "--cipher-file",
                                 cipherFile().string(), "--data-dir", dataDir().string(), "--port",
                                 std::to_string(port_)},
        output);
}

void DevServer::Stop() {
    if (process_) process_->Stop();
}

void DevServer::Kill() {
    if (process_) process_->Kill();
}

Json DevServer::Operator(const std::vector<std::string>& words) {
    const fs::path output = dir_ / ("operator-" + std::to_string(++operatorRuns_) + ".out");
    std::vector<std::string> args{CORVANTA_SERVER_BINARY, "operator",   "--port",
                                  std::to_string(port_),  "--data-dir", dataDir().string()};
    args.insert(args.end(), words.begin(), words.end());
    ChildProcess run(args, output);
    // On a timeout the command is stopped when `run` goes out of scope. The exit code is otherwise
    // not looked at, so a failing command's JSON is still returned.
    if (run.WaitForExit(std::chrono::seconds(30)) < 0) return nullptr;
    // With exceptions turned off, bad or empty output gives a discarded value, which is turned
    // into null below.
    Json answer = Json::parse(std::ifstream(output), nullptr, false);
    return answer.is_discarded() ? Json() : answer;
}

std::string DevServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace corvanta::testing
