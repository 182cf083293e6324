/*
 * Draws the whole picture set by passing one list through the group painters in turn; their call
 * order is the order of the result.
 */
#include "client/look/art/art.hpp"

#include "client/look/art/pictures/pictures.hpp"

namespace corvanta::art {

std::vector<engine::art::Picture> GenerateArt(const engine::art::FontPaths& paths) {
    engine::art::Fonts fonts(paths);
    std::vector<engine::art::Picture> pictures;
    AddCardFaces(pictures, fonts);
    AddTablePictures(pictures, fonts);
    AddPeople(pictures);
    AddEmoji(pictures);
    AddGifts(pictures);
    AddIcons(pictures);
    AddAppIcon(pictures);
    AddUiPieces(pictures);
    return pictures;
}

}  // namespace corvanta::art
