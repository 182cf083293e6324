#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/canvas_units.hpp"
#include "engine/gfx/render/color.hpp"
#include "engine/gfx/render/geometry.hpp"
#include "engine/gfx/render/sdl_handles.hpp"

namespace engine::gfx {

struct RendererOptions {
    bool headless = true;
    std::string title = "Corvanta Rummy";
    int windowWidth = kCanvasWidth;
    int windowHeight = kCanvasHeight;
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
    // Presenting waits for the display, which paces the frame loop.
    bool Vsynced() const;
    // Drawn by the CPU (headless, or a window without an accelerated driver).
    bool Software() const { return software_; }
    SDL_Renderer* Raw() const { return renderer_.get(); }
    SDL_Window* Window() const { return window_.get(); }

    void BeginFrame(Color clear);
    void Present();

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
    void ApplyClip();

    WindowPtr window_;
    SurfacePtr target_;  // headless only
    RendererPtr renderer_;
    std::vector<Box> clips_;
    bool videoStarted_ = false;
    bool software_ = true;
};

}  // namespace engine::gfx
