/*
 * Samples the shown frames at a steady interval and hands them, with named marks, through a
 * mutex-guarded queue to one worker thread. The worker takes entries in order, compares each frame
 * with the last one that changed, writes a PNG when something differs and appends a line to the
 * index.
 */
#include "engine/gfx/app/frame_dump.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/gfx/app/frame_stats.hpp"

namespace engine::gfx {

namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

FrameDump::FrameDump(std::filesystem::path folder, double every, const Clock& clock)
    : folder_(std::move(folder)), every_(every), clock_(clock) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    index_.open(folder_ / "frames.tsv", std::ios::trunc);
    if (!index_) {
        LogError("cannot write frames into " + folder_.string());
        return;
    }
    // Reached only with the index open; otherwise ok() is false, so nothing is queued that no
    // thread would take.
    worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
}

FrameDump::~FrameDump() {
    worker_.request_stop();
    ready_.notify_all();
}

void FrameDump::Mark(std::string_view name) {
    if (!ok()) return;
    {
        std::scoped_lock lock(mutex_);
        queue_.push_back(Entry{WallSeconds(), 0, nullptr, std::string(name)});
    }
    ready_.notify_all();
}

void FrameDump::AfterFrame(const Renderer& renderer, double gameTime) {
    if (!ok()) return;
    const double now = clock_.Now();
    // With every_ 0.5 and due_ 1.0, a frame at 1.1 moves due_ to 1.5, while one at 3.0 moves it to
    // 3.0.
    if (now < due_) return;
    // A frame loop that stood still shows as a gap between samples, not as a burst after it.
    due_ = std::max(due_ + every_, now);
    SurfacePtr frame = renderer.ReadFrame();
    if (!frame) return;
    {
        std::scoped_lock lock(mutex_);
        queue_.push_back(Entry{WallSeconds(), gameTime, std::move(frame), {}});
    }
    ready_.notify_all();
}

void FrameDump::Work(std::stop_token stop) {
    while (true) {
        Entry entry;
        {
            std::unique_lock lock(mutex_);
            // A stop request also ends this wait, but entries still queued are taken first, one
            // per pass, until the queue is empty.
            ready_.wait(lock, stop, [this] { return !queue_.empty(); });
            if (queue_.empty()) return;  // stopped with everything written
            entry = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so the frame loop can queue while a PNG is being encoded.
        Write(entry);
    }
}

void FrameDump::Write(Entry& entry) {
    if (!entry.frame) {
        index_ << "mark\t" << Fixed(entry.wall, 4) << '\t' << entry.mark << '\n' << std::flush;
        return;
    }
    const FrameStats stats = MeasureFrame(*entry.frame, last_.get());
    // An unchanged sample saves nothing, and its line repeats lastFile_. It still counts in
    // samples_, so changes at samples 0 and 2 give frame-00000.png and frame-00002.png.
    if (stats.changed > 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05ld.png", samples_);
        lastFile_ = name;
        if (IMG_SavePNG(entry.frame.get(), (folder_ / lastFile_).string().c_str()) != 0)
            LogError("could not write " + lastFile_ + ": " + IMG_GetError());
        last_ = std::move(entry.frame);
    }
    ++samples_;
    const SDL_Rect& box = stats.changedBox;
    index_ << "frame\t" << Fixed(entry.wall, 4) << '\t' << Fixed(entry.game, 4) << '\t' << lastFile_
           << '\t' << stats.changed << '\t' << box.x << ',' << box.y << ',' << box.w << ',' << box.h
           << '\t' << Fixed(stats.spread, 2) << '\n'
           << std::flush;
}

}  // namespace engine::gfx
