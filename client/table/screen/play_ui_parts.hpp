#pragma once

#include <array>
#include <vector>

#include "client/table/screen/play_ui.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/animator.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {

// The nodes of the table screen, made once by its screen design. All are descendants of the
// screen's own node, so they live exactly as long as the screen.
struct PlayUI::Parts {
    engine::gfx::Image* background = nullptr;
    IMGLoader* bgImg = nullptr;

    engine::Node* menu = nullptr;
    engine::gfx::Animator* menuAnimator = nullptr;  // "_menuAnimator"
    engine::gfx::CanvasGroup* menuFade = nullptr;
    std::array<engine::Node*, 2> cardsTypeRects{};
    engine::Node* cardChangeBtn = nullptr;

    engine::gfx::Button* playBackBtn = nullptr;
    engine::gfx::Text* smallWaitLbl = nullptr;
    engine::Node* waitFrame = nullptr;
    engine::Node* bootValueOBJ = nullptr;
    engine::gfx::Text* bootValueTxt = nullptr;
    engine::Node* pointValueOBJ = nullptr;
    engine::gfx::Text* pointValueTxt = nullptr;
    engine::Node* privateCodeOBJ = nullptr;
    engine::gfx::Text* privateCodeTxt = nullptr;

    engine::Node* deckObj = nullptr;
    engine::Node* openPileMark = nullptr;
    engine::gfx::Text* deckCardsTxt = nullptr;
    engine::gfx::Button* deckInitCard = nullptr;
    std::vector<engine::Node*> handIndicator;
    std::array<engine::gfx::Button*, kTurnButtons> tableBtns{};
    engine::Node* turnButtonRow = nullptr;
    engine::Node* gameBlockPanel = nullptr;

    engine::Node* grpFrameParent = nullptr;
    engine::Node* playerParent = nullptr;  // "_playerParent"
    engine::Node* TempCoinParent = nullptr;
    engine::Node* coinFlights = nullptr;         // the entry-fee stacks on their way to the pot
    engine::Node* searchingParent = nullptr;     // holds the waiting-for-players screen
    std::array<engine::Node*, 3> playerSeats{};  // the layout containers, "_playerSeats"
    std::vector<engine::Node*> playerRef;        // the anchors of the layout in use
};

}  // namespace corvanta
