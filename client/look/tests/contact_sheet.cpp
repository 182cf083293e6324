/*
 * Draws a list of pictures into one PNG for people to look at. It paints the checkerboard first,
 * then blends each picture into its own cell, sixteen to a row.
 */
#include "client/look/tests/contact_sheet.hpp"

#include <SDL_image.h>

#include <algorithm>

namespace corvanta::art {

using engine::art::MakePictureSurface;
using engine::art::Picture;
using engine::art::SurfacePtr;

bool WriteContactSheet(const std::vector<Picture>& pictures, const std::filesystem::path& file) {
    constexpr int kCell = 132, kPad = 6, kColumns = 16;
    // Rounds up, so 17 pictures take (17 + 15) / 16 = 2 rows.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    SurfacePtr sheet = MakePictureSurface(kColumns * kCell, rows * kCell);
    if (!sheet) {
        return false;
    }
    for (int y = 0; y < sheet->h; y += 16) {
        for (int x = 0; x < sheet->w; x += 16) {
            const bool dark = ((x + y) / 16) % 2 == 0;
            SDL_Rect square{x, y, 16, 16};
            SDL_FillRect(sheet.get(), &square, dark ? 0xff5a6470 : 0xff6a7480);
        }
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SDL_Surface* picture = pictures[i].surface.get();
        // Pictures are shrunk to fit 120 pixels but never enlarged: 240x120 gets fit 0.5, becomes
        // 60 high and sits 6 from the cell's left and 36 from its top.
        const float fit = std::min(1.0f, static_cast<float>(kCell - 2 * kPad) /
                                             static_cast<float>(std::max(picture->w, picture->h)));
        const int w = static_cast<int>(picture->w * fit), h = static_cast<int>(picture->h * fit);
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        SDL_Rect target{column * kCell + (kCell - w) / 2, row * kCell + (kCell - h) / 2, w, h};
        // This changes the caller's surface, even though the list is const.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture, nullptr, sheet.get(), &target);
    }
    return IMG_SavePNG(sheet.get(), file.c_str()) == 0;
}

}  // namespace corvanta::art
