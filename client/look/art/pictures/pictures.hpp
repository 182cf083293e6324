#pragma once

#include <vector>

#include "client/look/art/art.hpp"
#include "client/look/art/pictures/drawing.hpp"

// The picture families; each appends its pictures to the list in a fixed order.
namespace corvanta::art {

void AddCardFaces(std::vector<Picture>& out, Fonts& fonts);
void AddTablePictures(std::vector<Picture>& out, Fonts& fonts);
void AddPeople(std::vector<Picture>& out);
void AddEmoji(std::vector<Picture>& out);
void AddGifts(std::vector<Picture>& out);
void AddIcons(std::vector<Picture>& out);
void AddAppIcon(std::vector<Picture>& out);
void AddUiPieces(std::vector<Picture>& out);

}  // namespace corvanta::art
