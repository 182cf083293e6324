/*
 * Opens SDL_ttf fonts on demand and keeps them by pixel size, bold and italic. FontFiles::From
 * looks for the other faces beside the regular file, and Fonts::Get picks one of them or falls
 * back to the regular file. If the library did not start, Get returns null for every request.
 */
#include "engine/gfx/text/fonts.hpp"

#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"

namespace engine::gfx {

FontFiles FontFiles::From(const std::filesystem::path& regular) {
    auto sibling = [&](const char* suffix) {
        std::filesystem::path candidate = regular;
        candidate.replace_filename(regular.stem().string() + suffix + regular.extension().string());
        // With an error code, exists() reports a failed lookup as false instead of throwing, so
        // the face counts as missing.
        std::error_code ec;
        return std::filesystem::exists(candidate, ec) ? candidate : std::filesystem::path();
    };
    return {regular, sibling("-Bold"), sibling("-Oblique"), sibling("-BoldOblique")};
}

Fonts::Fonts(FontFiles files) : files_(std::move(files)) {
    if (TTF_Init() != 0) {
        LogError(std::string("font library failed to start: ") + TTF_GetError());
        return;
    }
    started_ = true;
}

Fonts::~Fonts() {
    // The fonts must be closed before TTF_Quit; left to member destruction, they would be closed
    // after it.
    open_.clear();
    if (started_) TTF_Quit();
}

TTF_Font* Fonts::Get(int pixelSize, bool bold, bool italic) {
    if (!started_ || pixelSize <= 0) return nullptr;
    const auto key = std::make_tuple(pixelSize, bold, italic);
    if (auto found = open_.find(key); found != open_.end()) return found->second.get();

    const std::filesystem::path& face = bold && italic ? files_.boldItalic
                                        : bold         ? files_.bold
                                        : italic       ? files_.italic
                                                       : files_.regular;
    const std::filesystem::path& file = face.empty() ? files_.regular : face;
    FontPtr font(TTF_OpenFont(file.string().c_str(), pixelSize));
    if (!font) {
        LogError("cannot open font " + file.string() + ": " + TTF_GetError());
    } else if (face.empty()) {
        // Only the regular file standing in for a missing face is styled.
        TTF_SetFontStyle(font.get(), (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    TTF_Font* raw = font.get();
    open_.emplace(key, std::move(font));  // a failure is remembered too, so it is logged once
    return raw;
}

}  // namespace engine::gfx
