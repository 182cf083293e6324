// Start-up as the player waits through it: from the client's start to its first frame drawn,
// the sign-in screen opening ("Loading." over its backdrop while the server is reached). The
// run is the real one (settings, pictures, the whole scene, headless drawing) in this process,
// so the process's own launch (exec and linking, a few ms) is not counted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/app/run_client.hpp"
#include "engine/core/component.hpp"
#include "engine/core/node.hpp"
#include "engine/core/routine.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct FirstFrame {
    Clock::time_point started;
    double seconds = -1;
};

engine::Routine AfterFirstFrame(FirstFrame* frame, engine::gfx::Graphics* graphics) {
    co_await engine::EndOfFrame();
    frame->seconds = std::chrono::duration<double>(Clock::now() - frame->started).count();
    graphics->RequestQuit();
}

class FirstFrameProbe : public engine::Component {
  public:
    FirstFrameProbe(FirstFrame& frame, engine::gfx::Graphics& graphics)
        : frame_(frame), graphics_(graphics) {}

  protected:
    void Start() override { StartRoutine(AfterFirstFrame(&frame_, &graphics_)); }

  private:
    FirstFrame& frame_;
    engine::gfx::Graphics& graphics_;
};

// A data folder of the run's own, with a cipher file; nothing listens on the server address.
class RunFolder {
  public:
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "corvanta-startup-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        std::ofstream(path_ / "cipher.json")
            << R"({"EncKeyString":"benchKey0123456789benchKey012345","EncIvString":"benchVector01234"})";
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

double StartOnce(const RunFolder& folder) {
    const std::string data = folder.path().string();
    const std::string cipher = (folder.path() / "cipher.json").string();
    const std::vector<std::string> args = {"corvanta",
                                           "--headless",
                                           "--mute",
                                           "--log-level",
                                           "error",
                                           "--data-dir",
                                           data,
                                           "--cipher-file",
                                           cipher,
                                           "--_server_urls",
                                           "http://127.0.0.1:9/",
                                           "--_internetCheckUrl",
                                           "http://127.0.0.1:9/ping"};
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    FirstFrame frame;
    frame.started = Clock::now();
    RunClient(static_cast<int>(argv.size()), argv.data(), [&frame](engine::gfx::AppContext& app) {
        app.engine.root()
            .AddChild("FirstFrameProbe")
            .AddComponent<FirstFrameProbe>(frame, app.graphics);
    });
    return frame.seconds;
}

// cached 0: the first start of this version (every picture drawn and stored); 1: every later
// start (the pictures read back from the cache).
void BM_StartToSignInScreen(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    RunFolder folder;
    if (cached) StartOnce(folder);
    for (auto _ : state) {
        if (!cached) fs::remove_all(folder.path() / "cache");
        const double seconds = StartOnce(folder);
        if (seconds < 0) {
            state.SkipWithError("the client drew no frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(cached ? "pictures from the cache" : "pictures drawn and stored");
}
BENCHMARK(BM_StartToSignInScreen)
    ->ArgName("cached")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace corvanta

BENCHMARK_MAIN();
