#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/canvas_units.hpp"
#include "engine/gfx/render/color.hpp"
#include "engine/gfx/render/draw_list.hpp"
#include "engine/gfx/render/geometry.hpp"
#include "engine/gfx/render/sdl_handles.hpp"

namespace engine::gfx {

// Why no window can be shown, in one line for the player; empty when one can. SDL falls back
// to drivers that show nothing (offscreen, dummy) when there is no display; those count only
// when SDL_VIDEODRIVER asks for them by name. Call with the video subsystem started.
std::string DisplayProblem();

// How a window is drawn. Automatic takes the GPU, except where the GPU driver is itself a
// software rasteriser (llvmpipe and the like), where SDL's own software renderer is faster.
enum class RenderPath { Automatic, Accelerated, Software };

struct RendererOptions {
    bool headless = true;
    RenderPath path = RenderPath::Automatic;
    std::string title = "Corvanta Rummy";
    int windowWidth = kCanvasWidth;
    int windowHeight = kCanvasHeight;
};

// What the last frame drawn drew again and showed: the whole canvas, or only these parts of it
// (canvas pixels), which a window was sent as these parts of its own (window pixels).
struct FrameParts {
    bool whole = true;
    std::vector<SDL_Rect> drawn;
    std::vector<SDL_Rect> shown;
};

// Draws in design-canvas units (kCanvasSize, y down). A window letter-boxes the canvas; headless
// mode draws with the software renderer onto a surface of canvas size, needing no display.
class Renderer {
  public:
    explicit Renderer(const RendererOptions& options);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    bool Ok() const { return renderer_ != nullptr; }
    bool Headless() const { return window_ == nullptr; }
    // The refresh rate of the window's display; 0 when headless or unknown.
    int RefreshRate() const;
    // Drawn by SDL's software renderer (headless, chosen, or no accelerated driver).
    bool Software() const { return software_; }
    // The renderer's name and, for a GPU one, the GPU driver's ("opengl: llvmpipe ...").
    const std::string& Description() const { return description_; }
    SDL_Renderer* Raw() const { return renderer_.get(); }
    SDL_Window* Window() const { return window_.get(); }

    // A frame is recorded first (BeginFrame, the drawing calls), then shown by Present.
    void BeginFrame(Color clear);
    // Draws and presents the recorded frame, unless it is the frame already shown: then
    // nothing is drawn or presented. True when it was drawn.
    bool Present();
    // Draws the recorded frame without presenting it (for reading it back).
    void DrawRecorded();
    // The shown pixels were lost (the window was exposed or resized): the next frame is drawn.
    void Invalidate() { shownValid_ = false; }
    // The last frame presented is what the window or surface shows.
    bool showsLastFrame() const { return shownValid_; }
    // Frames actually drawn so far.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    const FrameParts& lastFrame() const { return last_; }

    void FillQuad(const Quad& quad, Color color);
    // Draws the src part of the texture (in texels) onto the quad; tint and alpha ride in the
    // vertex colours because geometry ignores a texture's colour modulation.
    // An opaque texture drawn untinted skips blending.
    void DrawTexture(SDL_Texture* texture, const SDL_Rect& src, const Quad& quad, Color tint,
                     bool opaque = false);
    void DrawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices);

    // Clip rectangles nest: each push intersects with the one below it.
    void PushClip(const Box& box);
    void PopClip();

    // The frame as drawn so far, as a canvas-sized surface.
    SurfacePtr ReadFrame() const;
    bool SavePng(const std::filesystem::path& file) const;

    TexturePtr CreateTexture(SDL_Surface* surface) const;

  private:
    // The canvas pixels a damaged box asks to draw again; nullopt when it is off the canvas.
    static std::optional<SDL_Rect> PixelPart(const Box& box);
    // Draws the list whole, or only the part of it inside `part` (canvas pixels).
    void Execute(const DrawList& list, std::optional<SDL_Rect> part);
    // Sends the window what was drawn.
    void Show();
    void ExecuteTexture(const DrawCommand& c);
    void ExecuteGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                         std::span<const int> indices);
    void ApplyClip();

    WindowPtr window_;
    SurfacePtr target_;  // headless only
    RendererPtr renderer_;
    DrawList recording_;
    DrawList shown_;
    bool shownValid_ = false;
    // Textures made since the shown frame was drawn: a call using one is always drawn again.
    mutable std::vector<SDL_Texture*> fresh_;
    std::uint64_t framesDrawn_ = 0;
    FrameParts last_;
    std::vector<Box> clips_;
    std::optional<Box> damage_;  // the part being drawn again, while a list is drawn
    bool videoStarted_ = false;
    bool software_ = true;
    std::string description_;
};

}  // namespace engine::gfx
