/*
 * Draws recorded frames through SDL to a window or an off-screen surface, redrawing only the
 * changed parts where the target keeps its pixels. Between BeginFrame and Present the drawing
 * calls just fill recording_; Present compares it with shown_, runs it through Execute whole or
 * once per damaged part, and swaps the two lists. Execute holds the clip stack and the current
 * part, which ApplyClip joins into one SDL clip rectangle. CreateTexture lists new textures in
 * fresh_, so a reused address cannot pass for an unchanged picture. A failed construction leaves
 * renderer_ null, which Present and DrawRecorded check before drawing.
 */
#include "engine/gfx/render/renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.hpp"

namespace engine::gfx {

namespace {

SDL_Vertex Vertex(Point p, Color c, float u, float v) {
    return SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {u, v}};
}

// The GL driver's name while an OpenGL renderer's context is current; empty otherwise.
std::string GpuDriver() {
    // GL functions answer only for a current context, so this has to be called while the
    // accelerated renderer has its own current.
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasteriser(std::string_view gpu) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (gpu.find(name) != std::string_view::npos) return true;
    return false;
}

}  // namespace

// Returns a message for the log, or an empty string when windows can be seen. The offscreen and
// dummy drivers show nothing, so they count as a problem unless SDL_VIDEODRIVER named them.
std::string DisplayProblem() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return "no display: the video system is not started";
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return {};
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Searched for within the value, as the variable can hold a list: "x11,dummy" accepts the
    // dummy driver.
    if (asked && std::string_view(asked).find(name) != std::string_view::npos) return {};
    return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none that answers); "
           "run with --headless to play without one";
}

Renderer::Renderer(const RendererOptions& options) {
    if (options.headless) {
        target_ = MakeSurface(kCanvasWidth, kCanvasHeight);
        // The software renderer draws straight into target_, so the surface has to live as long as
        // the renderer does.
        if (target_) renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            LogError(std::string("no display to open a window on (") + SDL_GetError() +
                     "); run with --headless to play without one");
            return;
        }
        // Set as soon as the start succeeds, so the destructor gives the video system back even
        // when a later step here returns early.
        videoStarted_ = true;
        if (const std::string problem = DisplayProblem(); !problem.empty()) {
            LogError(problem);
            return;
        }
        // SDL reads this hint when a texture is created, so it is set before there can be any.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                       options.windowHeight,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window_) {
            LogError(std::string("window creation failed: ") + SDL_GetError());
            return;
        }
        if (options.path != RenderPath::Software) {
            renderer_.reset(SDL_CreateRenderer(
                window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
            if (!renderer_) {
                LogWarn(std::string("no accelerated renderer, using software: ") + SDL_GetError());
            } else if (options.path == RenderPath::Automatic) {
                // Only the automatic choice looks at the driver; an explicit request for
                // acceleration keeps whatever renderer SDL gave.
                if (const std::string gpu = GpuDriver(); IsSoftwareRasteriser(gpu)) {
                    LogInfo("the GPU driver is a software rasteriser (" + gpu +
                            "); drawing with the software renderer");
                    // Dropping the renderer leads into the branch below, the same one taken when
                    // none could be created.
                    renderer_.reset();
                }
            }
        }
        if (!renderer_) {
            // SDL would show the software renderer's surface through the GPU driver again;
            // the window system's own framebuffer is what makes this path cheap.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        // From here on calls use canvas coordinates, and SDL scales and centres the canvas in a
        // window of any size.
        if (renderer_) SDL_RenderSetLogicalSize(renderer_.get(), kCanvasWidth, kCanvasHeight);
        SDL_StopTextInput();  // SDL starts it with the window; input fields start it on focus
    }
    if (!renderer_) {
        LogError(std::string("renderer creation failed: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) != 0 ||
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    description_ = info.name ? info.name : "unknown";
    if (!software_) {
        if (const std::string gpu = GpuDriver(); !gpu.empty()) description_ += ": " + gpu;
    }
}

Renderer::~Renderer() {
    // The renderer goes before the window it draws to, and the video system last, once nothing
    // uses it.
    renderer_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Zero means unknown: there is no window, SDL could not tell, or the display mode itself leaves
// the rate unspecified.
int Renderer::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (!window_ || SDL_GetWindowDisplayMode(window_.get(), &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Renderer::BeginFrame(Color clear) {
    recording_.Clear(clear);
}

bool Renderer::Present() {
    if (!renderer_) return false;
    std::optional<DamageRegion> damage;
    // Without a valid shown_ there is nothing to compare with, so damage stays unset and the frame
    // is drawn whole.
    if (shownValid_) {
        damage = recording_.Damage(shown_, fresh_);
        // Leaving here skips the swap and keeps fresh_, so textures made since the last drawn
        // frame still count as new at the next call.
        if (damage && damage->Empty()) return false;  // the frame on screen already
    }
    // A surface keeps its pixels between frames, so only the parts that changed are drawn again
    // (a moving card, a timer ring, sparks); a GPU's back buffer keeps nothing and is drawn whole.
    if (!software_ || (damage && damage->Area() > kCanvasWidth * kCanvasHeight / 2.f)) {
        // From here on, unset damage means a whole redraw, whether Damage gave up, the changed
        // area is over half the canvas or the renderer is accelerated.
        damage.reset();
    }
    ++framesDrawn_;
    last_ = FrameParts{};
    if (damage) {
        last_.whole = false;
        for (const Box& box : damage->boxes()) {
            const std::optional<SDL_Rect> part = PixelPart(box);
            if (!part) continue;  // off the canvas
            last_.drawn.push_back(*part);
            // The list is run again from its start for each part, because clips and overlapping
            // calls before the changed one still matter inside it.
            Execute(recording_, *part);
        }
    } else {
        Execute(recording_, std::nullopt);
    }
    // Without a window the pixels are already in target_ and there is nothing to present.
    if (window_) Show();
    // Swapping keeps the storage of both lists in use. recording_ now holds the older frame, so
    // BeginFrame has to clear it before new calls are recorded.
    std::swap(shown_, recording_);
    shownValid_ = true;
    // The frame now in shown_ was drawn with these textures, so from the next frame on their
    // addresses can be compared like any other.
    fresh_.clear();
    return true;
}

void Renderer::Show() {
    if (last_.whole) {
        SDL_RenderPresent(renderer_.get());
        return;
    }
    if (last_.drawn.empty()) return;
    // The software renderer draws into the window's own surface; sending the window system only
    // the parts drawn again is what keeps an idle screen with a little movement cheap.
    SDL_RenderFlush(renderer_.get());
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_.get(), &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    for (const SDL_Rect& part : last_.drawn) {
        // A pixel more each side for the scaling's filter.
        const int x0 = std::max(0, static_cast<int>(std::floor((viewport.x + part.x) * sx)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor((viewport.y + part.y) * sy)) - 1);
        const int x1 =
            std::min(w, static_cast<int>(std::ceil((viewport.x + part.x + part.w) * sx)) + 1);
        const int y1 =
            std::min(h, static_cast<int>(std::ceil((viewport.y + part.y + part.h) * sy)) + 1);
        if (x1 > x0 && y1 > y0) last_.shown.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
    }
    if (last_.shown.empty()) return;
    SDL_UpdateWindowSurfaceRects(window_.get(), last_.shown.data(),
                                 static_cast<int>(last_.shown.size()));
}

// Draws the whole recording without presenting or swapping it, so recording_ can still be
// presented afterwards.
void Renderer::DrawRecorded() {
    if (!renderer_) return;
    ++framesDrawn_;
    Execute(recording_, std::nullopt);
    // A window's presented pixels are not these; a surface's are.
    shownValid_ = false;
}

void Renderer::FillQuad(const Quad& quad, Color color) {
    recording_.Fill(quad, color);
}

void Renderer::DrawTexture(SDL_Texture* texture, const SDL_Rect& src, const Quad& quad, Color tint,
                           bool opaque) {
    // A fully transparent picture adds nothing; leaving it out of the recording also keeps its
    // movements from counting as changes.
    if (!texture || tint.a == 0) return;
    recording_.Texture(texture, src, quad, tint, opaque);
}

void Renderer::DrawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices) {
    if (vertices.empty()) return;
    recording_.Geometry(texture, vertices, indices);
}

void Renderer::PushClip(const Box& box) {
    recording_.PushClip(box);
}

void Renderer::PopClip() {
    recording_.PopClip();
}

std::optional<SDL_Rect> Renderer::PixelPart(const Box& box) {
    // Whole pixels, with a margin for filtering and rounding at the edges.
    const float x0 = std::max(0.f, std::floor(box.x) - 2);
    const float y0 = std::max(0.f, std::floor(box.y) - 2);
    const float x1 = std::min<float>(kCanvasWidth, std::ceil(box.Right()) + 2);
    const float y1 = std::min<float>(kCanvasHeight, std::ceil(box.Bottom()) + 2);
    // A box wholly outside the canvas ends up with crossed edges and has no part to draw.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                    static_cast<int>(y1 - y0)};
}

void Renderer::Execute(const DrawList& list, std::optional<SDL_Rect> part) {
    // Each run starts without clips, so a push left open in one run cannot cut the next.
    clips_.clear();
    damage_.reset();
    const Color clear = list.clear();
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    if (part) {
        damage_ = Box{static_cast<float>(part->x), static_cast<float>(part->y),
                      static_cast<float>(part->w), static_cast<float>(part->h)};
        ApplyClip();
        // Clearing ignores the clip rectangle; filling the part does not.
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_.get(), &*part);
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_RenderClear(renderer_.get());
    }
    for (const DrawCommand& c : list.commands()) {
        // Clip calls run even when they lie outside the part; skipping one would put later pushes
        // and pops out of step.
        if (damage_ && c.kind != DrawCommand::Kind::PushClip &&
            c.kind != DrawCommand::Kind::PopClip) {
            const Box extent = list.Extent(c);
            if (Box::Intersect(extent, *damage_).Empty()) continue;  // nothing of it changes
        }
        switch (c.kind) {
            case DrawCommand::Kind::Fill: {
                const SDL_Vertex v[4] = {
                    Vertex(c.quad[0], c.tint, 0, 0), Vertex(c.quad[1], c.tint, 0, 0),
                    Vertex(c.quad[2], c.tint, 0, 0), Vertex(c.quad[3], c.tint, 0, 0)};
                const int idx[6] = {0, 1, 2, 0, 2, 3};
                SDL_RenderGeometry(renderer_.get(), nullptr, v, 4, idx, 6);
                break;
            }
            case DrawCommand::Kind::Texture:
                ExecuteTexture(c);
                break;
            case DrawCommand::Kind::Geometry:
                ExecuteGeometry(c.texture, list.Vertices(c), list.Indices(c));
                break;
            case DrawCommand::Kind::PushClip:
                // Each entry is already cut by the ones below it, so only the top one matters and
                // a pop brings back the outer clip as it was. A 100 wide clip pushed inside a 60
                // wide one at the same place stays 60 wide.
                clips_.push_back(clips_.empty() ? c.clip : Box::Intersect(clips_.back(), c.clip));
                ApplyClip();
                break;
            case DrawCommand::Kind::PopClip:
                // A pop with nothing pushed is ignored and leaves the current part as the only
                // limit.
                if (!clips_.empty()) clips_.pop_back();
                ApplyClip();
                break;
        }
    }
}

void Renderer::ExecuteTexture(const DrawCommand& c) {
    SDL_Texture* texture = c.texture;
    const Quad& quad = c.quad;
    const Color tint = c.tint;
    const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
    // Opaque pixels can be copied without mixing, but only at full tint alpha; a picture fading at
    // 128 has to be blended.
    SDL_SetTextureBlendMode(texture,
                            c.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Uses the same test as DrawList::Texture, so upright pictures recorded at whole pixels take
    // the cheaper copy. Turned, slanted or mirrored ones fall through to triangles.
    const bool axisAligned = std::fabs(quad[0].y - quad[1].y) < 1e-3f &&
                             std::fabs(quad[0].x - quad[3].x) < 1e-3f && quad[1].x > quad[0].x &&
                             quad[3].y > quad[0].y;
    if (axisAligned) {
        // Blitting is several times cheaper than triangles in the software renderer.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        // Whole-pixel edges keep text and pictures sharp and tiles seamless.
        const float x0 = std::round(quad[0].x), y0 = std::round(quad[0].y);
        const SDL_FRect dst{x0, y0, std::round(quad[1].x) - x0, std::round(quad[3].y) - y0};
        SDL_RenderCopyF(renderer_.get(), texture, &src, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // A failed query leaves both sizes at zero, and the texture coordinates below divide by them.
    if (tw == 0 || th == 0) return;
    // On this path the tint travels in the vertex colours, so the modulation is set back to
    // neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
    const float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
    const SDL_Vertex v[4] = {Vertex(quad[0], tint, u0, v0), Vertex(quad[1], tint, u1, v0),
                             Vertex(quad[2], tint, u1, v1), Vertex(quad[3], tint, u0, v1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_.get(), texture, v, 4, idx, 6);
}

void Renderer::ExecuteGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices) {
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // With a null index pointer SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_.get(), texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::ApplyClip() {
    // Called after each change to the clip stack or the part, as SDL holds just one clip rectangle
    // and this one stands for both.
    if (clips_.empty() && !damage_) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    Box c = clips_.empty() ? *damage_ : clips_.back();
    if (damage_) c = Box::Intersect(c, *damage_);
    // Rounded outward so that partly covered pixels stay in: 10.5 to 20.2 clips from 10 to 21.
    const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.Right())),
              y1 = static_cast<int>(std::ceil(c.Bottom()));
    // An empty clip rectangle would mean "no clipping" to SDL; keep one hidden pixel instead.
    const SDL_Rect rect =
        (x1 > x0 && y1 > y0) ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_.get(), &rect);
}

// Returns a new surface of canvas size that the caller owns, or null when one cannot be made. Off
// screen it is a plain copy of target_; for a window the output is read back and scaled to the
// canvas.
SurfacePtr Renderer::ReadFrame() const {
    SurfacePtr frame = MakeSurface(kCanvasWidth, kCanvasHeight);
    if (!frame) return frame;
    if (target_) {
        SDL_SetSurfaceBlendMode(target_.get(),
                                SDL_BLENDMODE_NONE);  // an exact copy, alpha included
        SDL_BlitSurface(target_.get(), nullptr, frame.get(), nullptr);
        return frame;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    SurfacePtr full = MakeSurface(w, h);
    if (!full) return full;
    // Read before the logical size is turned off below, since that resets the viewport.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_.get(), &viewport);
    // Without the logical size the read covers the whole output, including any bars around the
    // canvas. It is set again before the scale is asked for, which depends on it.
    SDL_RenderSetLogicalSize(renderer_.get(), 0, 0);
    SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, full->pixels,
                         full->pitch);
    SDL_RenderSetLogicalSize(renderer_.get(), kCanvasWidth, kCanvasHeight);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    // Picks the canvas out of the full output, leaving the bars behind: a viewport 800 wide at a
    // scale of 1.5 is 1200 pixels.
    const SDL_Rect src{px(viewport.x * sx), px(viewport.y * sy), px(viewport.w * sx),
                       px(viewport.h * sy)};
    // Blending would mix the picture with the empty frame; off, the pixels are copied with their
    // alpha.
    SDL_SetSurfaceBlendMode(full.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(full.get(), &src, frame.get(), nullptr);
    return frame;
}

bool Renderer::SavePng(const std::filesystem::path& file) const {
    SurfacePtr frame = ReadFrame();
    if (!frame) return false;
    if (IMG_SavePNG(frame.get(), file.string().c_str()) != 0) {
        LogError("could not write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

TexturePtr Renderer::CreateTexture(SDL_Surface* surface) const {
    if (!surface) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), surface));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // The pointer is kept only for comparing addresses, so it may outlive its texture. A null from
    // a failed creation matches no call in Damage.
    fresh_.push_back(texture.get());
    return texture;
}

}  // namespace engine::gfx
