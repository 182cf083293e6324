#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/gfx/audio/audio.hpp"
#include "engine/gfx/input/input.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/render/renderer.hpp"
#include "engine/gfx/render/texture_cache.hpp"
#include "engine/gfx/scene/scene_renderer.hpp"
#include "engine/gfx/text/fonts.hpp"

namespace engine::gfx {

struct GraphicsOptions {
    bool headless = true;
    RenderPath renderPath = RenderPath::Automatic;
    bool audio = false;
    std::filesystem::path font = kDefaultFontPath;
    std::string title = "Corvanta Rummy";
    int windowWidth = kCanvasWidth,
        windowHeight = kCanvasHeight;  // the canvas letter-boxes into it
    Color clear{0, 0, 0, 255};         // what the letter-box bars and an empty scene show
};

// Everything that shows the engine's scene and feeds it input: the renderer (window or
// headless surface), fonts and texture caches, pictures, pointer and keyboard input, audio.
// It installs the engine's input and render stages and removes them when it goes.
class Graphics {
  public:
    Graphics(Engine& engine, const GraphicsOptions& options);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    bool ok() const { return renderer_.Ok(); }
    Renderer& renderer() { return renderer_; }
    const Renderer& renderer() const { return renderer_; }
    Fonts& fonts() { return fonts_; }
    TextureCache& textures() { return textures_; }
    Pictures& pictures() { return pictures_; }
    Input& input() { return input_; }
    Audio& audio() { return *audio_; }
    // For AudioSource, which must not outlive the device it plays on.
    std::weak_ptr<Audio> audioRef() const { return audio_; }
    // The window was closed, or the game asked to stop.
    bool quitRequested() const { return quit_; }
    // Whether the last frame's input stage had any event (a pointer moving, a key, the window).
    bool tookInput() const { return tookInput_; }
    void RequestQuit() { quit_ = true; }

    // Draws the scene as it stands and writes it as PNG (a window's frame is read back before
    // it is presented, when its pixels are still defined).
    bool Capture(const std::filesystem::path& file);

  private:
    void InputStage();
    void RenderStage();

    Engine& engine_;
    Color clear_;
    Renderer renderer_;
    Fonts fonts_;
    TextureCache textures_{renderer_, fonts_};
    SceneRenderer scene_{renderer_, textures_};
    Pictures pictures_;
    Input input_;
    std::shared_ptr<Audio> audio_;
    bool quit_ = false;
    bool tookInput_ = false;
    std::uint64_t drawnVersion_ = 0;  // the scene version of the frame on screen
};

}  // namespace engine::gfx
