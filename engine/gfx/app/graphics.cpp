#include "engine/gfx/app/graphics.hpp"

#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine::gfx {

Graphics::Graphics(Engine& engine, const GraphicsOptions& options)
    : engine_(engine),
      clear_(options.clear),
      renderer_(RendererOptions{options.headless, options.renderPath, options.title,
                                options.windowWidth, options.windowHeight}),
      fonts_(FontFiles::From(options.font)),
      input_(engine.root()),
      audio_(std::make_shared<Audio>(options.audio)) {
    engine_.SetInputStage([this] { InputStage(); });
    engine_.SetRenderStage([this] { RenderStage(); });
}

Graphics::~Graphics() {
    engine_.SetInputStage(nullptr);
    engine_.SetRenderStage(nullptr);
}

void Graphics::InputStage() {
    // Headless runs see only the quit SDL makes of SIGINT and SIGTERM, when events are started.
    SDL_Event event;
    tookInput_ = false;
    while (SDL_PollEvent(&event)) {
        tookInput_ = true;
        if (event.type == SDL_QUIT) quit_ = true;
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            renderer_.Invalidate();
        }
        input_.HandleSdl(event);
    }
}

bool Graphics::Capture(const std::filesystem::path& file) {
    if (!renderer_.Ok()) return false;
    scene_.Draw(engine_.root(), clear_);
    renderer_.DrawRecorded();
    return renderer_.SavePng(file);
}

void Graphics::RenderStage() {
    if (!renderer_.Ok()) return;
    // Nothing drawn changed since the frame on screen was recorded: no walk, no comparison.
    const bool still = renderer_.showsLastFrame() && !textures_.copiesDue() &&
                       engine_.sceneVersion() == drawnVersion_;
#ifdef NDEBUG
    if (still) return;
#endif
    drawnVersion_ = engine_.sceneVersion();
    scene_.Draw(engine_.root(), clear_);
    const bool drawn = renderer_.Present();
#ifndef NDEBUG
    // A debug build draws anyway and checks that every change that shows moved the version on;
    // a setter that forgets to would leave a stale screen in a release build.
    if (still && drawn) {
        LogError("the scene drew something new without moving its version on");
        std::abort();
    }
#else
    (void)drawn;
#endif
}

}  // namespace engine::gfx
