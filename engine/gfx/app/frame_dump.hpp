#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/clock.hpp"
#include "engine/gfx/render/renderer.hpp"

namespace engine::gfx {

// Writes what the player sees at a steady rate of real time, for measuring how a run looks
// (what was blank, what stood still): a PNG of every sampled frame that differs from the one
// before and one line per sample in `frames.tsv`, with the wall clock (seconds since the
// epoch), so another program's times line up with it:
//   frame  WALL  GAME_TIME  FILE  CHANGED_PIXELS  X,Y,W,H  LUMA_SPREAD
//   mark   WALL  NAME       (a moment of the start-up: pictures made, window shown, ...)
// Comparing and encoding happen on a thread of its own, so the frame loop only copies. Meant for
// headless runs, whose surface always holds the whole picture; a window's pixels are read back
// after they were presented, which only a software renderer keeps.
class FrameDump {
  public:
    FrameDump(std::filesystem::path folder, double every, const Clock& clock);
    FrameDump(const FrameDump&) = delete;
    FrameDump& operator=(const FrameDump&) = delete;
    // Writes what is still queued.
    ~FrameDump();

    bool ok() const { return index_.good(); }
    void Mark(std::string_view name);
    // Takes the frame when a sample is due; call after each frame is drawn.
    void AfterFrame(const Renderer& renderer, double gameTime);

  private:
    struct Entry {
        double wall = 0;
        double game = 0;
        SurfacePtr frame;  // none for a mark
        std::string mark;
    };

    void Work(std::stop_token stop);
    void Write(Entry& entry);

    std::filesystem::path folder_;
    double every_;
    const Clock& clock_;
    double due_ = 0;
    std::ofstream index_;
    // Only the worker touches these after the start.
    SurfacePtr last_;
    std::string lastFile_;
    long samples_ = 0;

    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::deque<Entry> queue_;
    std::jthread worker_;  // last: it stops and joins before the rest goes
};

}  // namespace engine::gfx
