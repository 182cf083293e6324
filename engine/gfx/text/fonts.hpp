#pragma once

#include <filesystem>
#include <map>
#include <tuple>

#include "engine/gfx/render/sdl_handles.hpp"

namespace engine::gfx {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The four faces of a family. From() finds DejaVu-style siblings ("-Bold", "-Oblique",
// "-BoldOblique") next to the regular file; a missing face is drawn by styling the regular one.
struct FontFiles {
    std::filesystem::path regular, bold, italic, boldItalic;
    static FontFiles From(const std::filesystem::path& regular);
};

// Opened fonts by size and face, each opened once. Owns the SDL_ttf start-up.
class Fonts {
  public:
    explicit Fonts(FontFiles files);
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    // Null when the font cannot be opened (logged once per face and size).
    TTF_Font* Get(int pixelSize, bool bold, bool italic);

  private:
    FontFiles files_;
    bool started_ = false;
    std::map<std::tuple<int, bool, bool>, FontPtr> open_;
};

}  // namespace engine::gfx
