// Results on the table screen: the result screen's life, and the experience popup.
#include "client/look/ui/blocks.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/result/result_cell.hpp"
#include "client/table/result/result_ui.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

void PlayUI::ShowResult(const msg::Result& result, bool gameEnded) {
    CheckShuffleOf(result);
    ClearResetTable();
    resultDeclared = true;
    SMALLWaitLbl(gameEnded ? "Game result declaring." : "Round result declaring.");
    WinUI(result, gameEnded, !gameEnded);
    if (onResult) onResult(result, gameEnded);
}

void PlayUI::WinUI(const msg::Result& data, bool isWD, bool isRoundResult) {
    if (auto alert = AlertUI::Inst()) alert->AlertClose();
    // No table spinner here: the result screen covers the table and says what comes next.
    DeckVisible(false);
    for (HUDPlayer* player : Players()) {
        player->totalCards = 0;
        player->player_.timeoutCount = 0;
        player->updateLifess();
    }
    ResultUI* screen = ResultUI::Inst().get();
    // One that is fading out is on its way; the new result gets a screen of its own.
    if (screen && screen->closing()) {
        screen->CloseScreen();
        screen = nullptr;
    }
    if (!screen) {
        engine::Node& holder = node().AddChild("ResultUI");
        screen = &holder.AddComponent<ResultUI>(*this);
        screen->InitPlayers();
        if (context_.bannerVisibility) context_.bannerVisibility(false);  // kept for the next deal
    }
    if (isWD) {
        // The pot is paid out with the game result; the next game's fees start a new one.
        tableAmount_ = 0;
        updateDashboard();
    }
    screen->InitResult(data, isWD, isRoundResult);
}

void PlayUI::ResultClosing() {
    const auto& table = gs().state().gameTable_;
    const bool privateTable = table && !table->joinCode.empty();
    SMALLWaitLbl(privateTable ? "Invite your friends to play the game."
                              : "Please wait until new game start.");
    SetBackInteractable(true);
}

bool PlayUI::CloseResultScreen() {
    ResultUI* screen = ResultUI::Inst().get();
    if (!screen) return false;
    screen->CloseScreen();
    return true;
}

void PlayUI::PlayAgainReply(const msg::PlayAgain& reply) {
    if (ResultUI* screen = ResultUI::Inst().get()) screen->viewPlayerMessage(reply);
}

void PlayUI::ShowXP() {
    StartRoutine(ShowXPLater());
}

engine::Routine PlayUI::ShowXPLater() {
    co_await engine::Wait(2.0);
    showXP();
}

void PlayUI::showXP() {
    std::int32_t& xp = gs().state().XP_;
    if (xp <= 0) return;
    // Never over the face: on a result row it reads after the name ("You"), clear of the marks
    // under it; on the seat it stands above the plate, in the gap below the seat over it.
    engine::Node* over = nullptr;
    engine::Vec3 at;
    if (ResultUI* screen = ResultUI::Inst().get()) {
        HUDPlayer* local = LocalSeat();
        for (ResultCell* row : screen->rows()) {
            if (local && row->seatIndex == local->player_.si) {
                over = &row->parts().playerPic->node();
                at = {150, 14, 0};
            }
        }
    } else if (HUDPlayer* local = LocalSeat()) {
        over = &local->node();
        at = {0, table::kSeatSize.y / 2 + 19, 0};
    }
    if (!over) return;
    engine::Node& popup = over->AddChild("XPPopup");
    popup.SetSize({92, 30});
    popup.SetLocalPosition(at);
    auto& plate = popup.AddComponent<engine::gfx::Image>(context_.pictures.Find("Ui/panel"),
                                                         engine::gfx::ImageType::Sliced);
    plate.SetColor(engine::gfx::Color::Rgb(0x1d6b3a, 235));
    plate.SetRaycastTarget(false);
    ui::Label(popup, "<b>+" + std::to_string(xp) + "Xp</b>", {90, 28}, ui::kMinTextSize, ui::kGold)
        .node()
        .SetName("Text");
    xp = 0;
    engine::Destroy(popup, 3.0);
}

}  // namespace corvanta
