#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/art/art.hpp"
#include "engine/art/paint/canvas.hpp"
#include "engine/art/paint/text.hpp"

// The picture families; each appends its pictures to the list in a fixed order.
namespace engine::art {

Picture MakePicture(std::string path, const Canvas& canvas,
                    std::optional<SliceBorders> borders = std::nullopt);

void AddCardFaces(std::vector<Picture>& out, Fonts& fonts);
void AddTablePictures(std::vector<Picture>& out, Fonts& fonts);
void AddPeople(std::vector<Picture>& out);
void AddEmoji(std::vector<Picture>& out);
void AddGifts(std::vector<Picture>& out);
void AddIcons(std::vector<Picture>& out);
void AddAppIcon(std::vector<Picture>& out);
void AddUiPieces(std::vector<Picture>& out);

}  // namespace engine::art
