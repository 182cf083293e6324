/*
 * Turns generated pictures into sprites the engine can show, either for an existing registry or as
 * a list for start-up. MakeGamePictures picks the fonts, gets the pictures from the cache or the
 * generator, and passes them through ToSprites, which takes over their surfaces.
 */
#include "client/look/art/generated_art.hpp"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "client/look/art/art.hpp"
#include "client/look/art/picture_cache.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/text/fonts.hpp"

namespace corvanta::art {

namespace {

// Pictures in these folders are drawn at double size, so two pixels make one canvas unit: a card
// 170 pixels wide shows 85 units wide.
float PixelsPerUnit(std::string_view path) {
    for (std::string_view folder : {"Cards/", "Cards1/", "Table/", "Ui/"}) {
        if (path.substr(0, folder.size()) == folder) return 2.f;
    }
    return 1.f;
}

}  // namespace

std::vector<engine::gfx::SpriteRef> ToSprites(std::vector<engine::art::Picture> generated) {
    std::vector<engine::gfx::SpriteRef> sprites;
    sprites.reserve(generated.size());
    for (engine::art::Picture& picture : generated) {
        engine::gfx::Borders borders;
        if (picture.borders)
            borders = {picture.borders->left, picture.borders->top, picture.borders->right,
                       picture.borders->bottom};
        // This must be read before the path is moved into the sprite below.
        const float ppu = PixelsPerUnit(picture.path);
        sprites.push_back(engine::gfx::MakeSprite(
            std::move(picture.path), engine::gfx::SurfacePtr(picture.surface.release()), borders,
            ppu));
    }
    return sprites;
}

void AddGeneratedArt(engine::gfx::Pictures& pictures, std::vector<engine::art::Picture> generated) {
    for (engine::gfx::SpriteRef& sprite : ToSprites(std::move(generated)))
        pictures.Add(std::move(sprite));
}

std::optional<std::vector<engine::gfx::SpriteRef>> MakeGamePictures(
    const std::filesystem::path& font, const std::filesystem::path& cacheFolder) {
    try {
        engine::art::FontPaths fonts;
        fonts.regular = font;
        const engine::gfx::FontFiles faces = engine::gfx::FontFiles::From(font);
        // Without a bold sibling the default bold path of FontPaths stays in place.
        if (!faces.bold.empty()) fonts.bold = faces.bold;
        return ToSprites(cacheFolder.empty() ? GenerateArt(fonts) : CachedArt(cacheFolder, fonts));
    } catch (const std::exception& e) {
        engine::LogError(std::string("pictures could not be made: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace corvanta::art
