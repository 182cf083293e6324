/*
 * Runs the table screen as a whole: opening and hiding it, its menu, the countdown to a round and
 * the labels refreshed each frame. Hiding only scales the node to zero, so it stays enabled and
 * its OnOpenUI subscription can bring it back. Opening lays out the seats and empties them; a
 * round start or a snapshot then starts the countdown, which keeps checking that two players are
 * seated. Update and LateUpdate carry shared state, such as the deck count and the local timer
 * flag, to where it is used. Other screens are reached through optional hooks.
 */
#include "client/table/screen/play_ui.hpp"

#include "client/model/text/format_number.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/result/result_ui.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/group_frame.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"

namespace corvanta {
namespace {

void Notice(const std::string& text, double seconds) {
    if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(text, seconds);
}

}  // namespace

PlayUI::PlayUI(TableContext context)
    : context_(std::move(context)), parts_(std::make_unique<Parts>()) {}

// Defined here because destroying parts_ needs the full Parts type, which play_ui_parts.hpp brings
// in.
PlayUI::~PlayUI() = default;

// Dereferences without a check, so a session must exist. OnEnable and OnDisable can run without
// one and therefore fetch it themselves.
GS& PlayUI::gs() const {
    return *GS::Inst().get();
}

// The common fallback for a hook that was not supplied in the context.
void PlayUI::NotBuiltYet(const std::string& what) const {
    Notice(what + " is not built yet.", 2);
}

void PlayUI::Awake() {
    node().SetSize(engine::kCanvasSize);
    BuildScreen();
    // Starts with the anchors of the two-seat layout, so positions can be looked up before
    // ApplySeatLayout has run. BuildScreen must come first, since it fills playerSeats.
    parts_->playerRef = {};
    for (std::size_t i = 0; i < parts_->playerSeats[0]->childCount(); ++i) {
        parts_->playerRef.push_back(&parts_->playerSeats[0]->child(i));
    }
    node().SetLocalScale({0, 0, 0});
}

void PlayUI::OnEnable() {
    if (GS* session = GS::Inst().get()) {
        openSubscription_ =
            session->OnOpenUI.Subscribe([this](const std::string& name) { OpenPlayUI(name); });
    }
}

// The id stored by OnEnable is what releases the callback, which captures this and must not
// outlive the enabled state.
void PlayUI::OnDisable() {
    if (GS* session = GS::Inst().get()) session->OnOpenUI.Unsubscribe(openSubscription_);
}

bool PlayUI::isShown() const {
    return node().localScale().x > 0;
}

// A menu that is still fading counts as open, since any alpha other than zero does.
bool PlayUI::menuOpen() const {
    return parts_->menuFade->alpha() != 0;
}

// Gives the position of one node in the space where the other's own position is measured. If `to`
// sits at (100, 50) and `from` lies at (20, -10) inside it, the result is (120, 40).
engine::Vec2 PlayUI::switchToRectTransform(const engine::Node& from, const engine::Node& to) {
    // Both pivots cancel out of the edge offsets: the point is `from`'s pivot.
    const engine::Vec3 local = to.InverseTransformPoint(from.position());
    const engine::Vec3 anchored = to.localPosition();
    return {anchored.x + local.x, anchored.y + local.y};
}

// Receives the name of whichever screen is being opened; a name other than "Play" hides the table
// and closes the result.
void PlayUI::OpenPlayUI(const std::string& name) {
    if (name != "Play") {
        DisableScreen();
        CloseResultScreen();
        return;
    }
    node().SetLocalScale({1, 1, 1});
    gs().state().currentState = UIState::Play;
    // The picture is requested again only when its configured address has changed since the last
    // opening.
    if (gs().state().config_.PLAYING_IMG != loadedBackground_) {
        loadedBackground_ = gs().state().config_.PLAYING_IMG;
        preLoadBackgroud();
    }
    // Comes before ReInitPlayer, so the anchors are all switched on and no old player is left over
    // them. It also sets maxSeats_, which the banner check below reads.
    ApplySeatLayout();
    HideAllOption();
    ReInitPlayer();
    updateDashboard();
    // The panel may still be up from a draw made before the screen was left.
    parts_->gameBlockPanel->SetActive(false);
    if (maxSeats_ == 2 && context_.showBanner) context_.showBanner();
}

// Closes an open menu as well, so the table does not come back later with the menu showing.
void PlayUI::DisableScreen() {
    if (menuOpen()) parts_->menuAnimator->SetTrigger("close");
    node().SetLocalScale({0, 0, 0});
    if (context_.bannerVisibility) context_.bannerVisibility(false);
}

void PlayUI::preLoadBackgroud() {
    parts_->background->node().SetActive(true);
    parts_->bgImg->LoadIMG(gs().state().config_.PLAYING_IMG, false);
}

void PlayUI::MenuCLose() {
    if (menuOpen()) parts_->menuAnimator->SetTrigger("close");
}

void PlayUI::getFreeCoins() {
    engine::LogInfo("check gift :::::::::::::::::::::::::::::::::::::::::::::::::::");
    if (context_.refreshChips) {
        context_.refreshChips();
    } else {
        NotBuiltYet("The dashboard's chip refresh");
    }
}

// Handles the table's menu and side buttons by word; an unknown word only plays the click sound.
// Entries in the menu close it afterwards, even when their hook is missing and a notice is shown
// instead.
void PlayUI::OnPlayingOptionClick(const std::string& word) {
    GS& session = gs();
    session.PlaySFX(0);
    const auto seated = static_cast<std::int32_t>(Players().size());
    if (word == "menu") {
        parts_->menuAnimator->SetTrigger("open");
    } else if (word == "menuclose") {
        MenuCLose();
    } else if (word == "invite") {
        // Players are counted from the seats on screen, so a computer player holding a seat counts
        // as well.
        if (seated < maxSeats_) {
            session.Send(request::InviteFriendsList());
        } else {
            Notice("No seat(s) available!", 2);
        }
    } else if (word == "getcoins") {
        if (context_.rewardedVideoReady && context_.rewardedVideoReady() &&
            context_.showRewardedVideo) {
            // A video can outlast the table, so the callback holds a handle and does nothing once
            // the screen is gone.
            context_.showRewardedVideo([table = engine::Handle<PlayUI>(this)] {
                if (PlayUI* play = table.get()) play->getFreeCoins();
            });
        } else {
            Notice("We are preparing reward video ads for you, Please try again later!", 3);
        }
    } else if (word == "emoji" || word == "chat") {
        if (seated < 2) {
            Notice("Please wait for players!", 2);
        } else {
            const auto& open = word == "emoji" ? social_.openEmoji : social_.openChat;
            if (open) {
                open(node());
            } else {
                NotBuiltYet(word == "emoji" ? "The emoji picker" : "The phrase picker");
            }
        }
    } else if (word == "setting") {
        if (context_.openSettings) {
            context_.openSettings();
        } else {
            NotBuiltYet("The settings screen");
        }
        MenuCLose();
    } else if (word == "back") {
        if (auto alert = AlertUI::Inst()) alert->InitTableExitAlert();
        MenuCLose();
    } else if (word == "rules") {
        if (context_.openWebPage && context_.gameRuleUrl) {
            context_.openWebPage("Game Rules", context_.gameRuleUrl());
        } else {
            NotBuiltYet("The rules page");
        }
        MenuCLose();
    } else if (word == "changecard") {
        ChangeCardStyle();
    } else if (word == "privatecode") {
        // The code is empty when there is no table, and it reaches the clipboard even if no share
        // hook exists.
        const std::string code =
            session.state().gameTable_ ? session.state().gameTable_->joinCode : std::string();
        session.CopyToClipboard(code);
        if (context_.share) {
            context_.share(code);
        } else {
            NotBuiltYet("Sharing the private code");
        }
    }
}

// Switches between the two card styles and slides their marks. From index 1, mark 0 goes to -150,
// mark 1 to 0 and the index becomes 0; from any other value the marks swap places and the index
// becomes 1. The index is stored before onChangeCardSprite, so whoever reads it there sees the new
// style.
void PlayUI::ChangeCardStyle() {
    GS& session = gs();
    const std::int32_t s = session.state().card_selection_index;
    engine::Tween::MoveLocal(
        *parts_->cardsTypeRects[0],
        {parts_->cardsTypeRects[0]->localPosition().x, s == 1 ? -150.f : 0.f, 0}, 0.3);
    engine::Tween::MoveLocal(
        *parts_->cardsTypeRects[1],
        {parts_->cardsTypeRects[1]->localPosition().x, s == 1 ? 0.f : -150.f, 0}, 0.3);
    session.state().card_selection_index = s == 1 ? 0 : 1;
    session.onChangeCardSprite();
}

float PlayUI::cardStyleMarkY(int mark) const {
    return parts_->cardsTypeRects.at(static_cast<std::size_t>(mark))->localPosition().y;
}

// Separate from the steps below because ApplySnapshot decides for itself whether to close the
// result screen.
void PlayUI::StartGameRound(std::int32_t seconds) {
    CloseResultScreen();
    StartGameRoundSteps(seconds);
}

void PlayUI::StartGameRoundSteps(std::int32_t time) {
    parts_->playBackBtn->SetInteractable(true);
    StartRoundTIMER(time);
    for (HUDPlayer* player : Players()) {
        // Update copies this flag from the local seat into isValidTimer, so discards stay blocked
        // until the flag is set again.
        player->validTimer = false;
        player->playerStatus = "p";
    }
    // Cards left on the pile from the last round go now, before the new deal.
    engine::Node& temp = tempCardParent();
    for (std::size_t i = 0; i < temp.childCount(); ++i) engine::Destroy(temp.child(i));
}

void PlayUI::StartRoundTIMER(std::int32_t time) {
    // The old countdown is stopped first; two running together would both write the label and the
    // back button.
    roundTimerRoutine_.Stop();
    roundTimerRoutine_ = StartRoutine(RoundTimerStart(time));
}

// Tells a private table from an open one by the code label that ApplySeatLayout filled. The back
// button is freed too, since the countdown may have locked it.
void PlayUI::WaitingMessage() {
    const bool noCode = parts_->privateCodeTxt->text().empty();
    SMALLWaitLbl(noCode ? "Searching for the players to start the game."
                        : "Invite your friends to play the game.");
    parts_->playBackBtn->SetInteractable(true);
}

// Counts down once a second and gives up as soon as fewer than two players are seated. With 5
// seconds the back button works at 5 and 4 and is locked at 3, 2 and 1. With 0 the loop is skipped
// and only the closing checks run.
engine::Routine PlayUI::RoundTimerStart(std::int32_t time) {
    parts_->playBackBtn->SetInteractable(true);
    std::int32_t i = time;
    while (i > 0) {
        if (Players().size() < 2) {
            WaitingMessage();
            co_return;
        }
        gs().PlaySFX(4);
        SMALLWaitLbl("Game starting in " + std::to_string(i) + " second(s)...");
        if (i <= 3) parts_->playBackBtn->SetInteractable(false);
        co_await engine::WaitRealtime(1);
        --i;
    }
    if (Players().size() < 2) {
        WaitingMessage();
        co_return;
    }
    i = 0;
    SMALLWaitLbl("");
    co_await engine::WaitRealtime(0.1);
    // Adds two more head counts, 0.1 seconds apart, to catch a player leaving at the last moment.
    // The third pass announces the start and frees the back button, about 0.3 seconds after the
    // count ends.
    while (true) {
        ++i;
        if (i > 2) {
            SMALLWaitLbl("");
            Notice("Game starting...", 2);
            parts_->playBackBtn->SetInteractable(true);
            co_return;
        }
        if (Players().size() < 2) {
            WaitingMessage();
            co_return;
        }
        SMALLWaitLbl("");
        co_await engine::WaitRealtime(0.1);
    }
}

void PlayUI::LateUpdate() {
    UpdateSearchingPlayer();
    parts_->deckCardsTxt->SetText(std::to_string(DECK_CARDS));
    parts_->cardChangeBtn->SetActive(!UserCards().empty());
    parts_->waitFrame->SetActive(!parts_->smallWaitLbl->text().empty());
    parts_->openPileMark->SetActive(parts_->deckObj->localScale().x > 0);
    // Until the configured picture arrives the felt shows through.
    parts_->background->SetColor(
        engine::gfx::Color::Rgb(0xffffff, parts_->background->sprite() ? 255 : 0));
}

// The waiting-for-players screen shows while the local player sits alone at the shown table
// with no hand and no result over it; a second player, a deal, a result or leaving ends it.
void PlayUI::UpdateSearchingPlayer() {
    const bool waiting = isShown() && Players().size() == 1 && LocalSeat() != nullptr &&
                         UserCards().empty() && !ResultUI::Inst();
    // The handle reads as null once the screen is gone, so calling this each frame opens it once
    // and closes it once.
    engine::Node* open = searching_.get();
    if (waiting && !open && context_.openSearchingPlayer) {
        searching_ = context_.openSearchingPlayer(*parts_->searchingParent);
    } else if (!waiting && open) {
        engine::Destroy(*open);
        searching_ = nullptr;
    }
}

void PlayUI::Update() {
    // Without a local seat the last value is kept.
    if (HUDPlayer* local = LocalSeat()) isValidTimer = local->validTimer;
}

void PlayUI::SMALLWaitLbl(const std::string& text) {
    parts_->smallWaitLbl->SetText(text);
    parts_->waitFrame->SetActive(!text.empty());
}

const std::string& PlayUI::waitText() const {
    return parts_->smallWaitLbl->text();
}

bool PlayUI::backInteractable() const {
    return parts_->playBackBtn->interactable();
}

bool PlayUI::cardStyleButtonShown() const {
    return parts_->cardChangeBtn->activeSelf();
}

const std::string& PlayUI::potText() const {
    return parts_->bootValueTxt->text();
}

const std::string& PlayUI::deckCounterText() const {
    return parts_->deckCardsTxt->text();
}

bool PlayUI::gameBlockShown() const {
    return parts_->gameBlockPanel->activeSelf();
}

engine::gfx::Color PlayUI::cardColor(bool selected) const {
    const CardTint& tint =
        selected ? context_.cardColors.selectedColor : context_.cardColors.normalColor;
    return {tint.r, tint.g, tint.b, tint.a};
}

// --- messages for screens of other subsystems ----------------------------------------------

void PlayUI::RequestArrive(const msg::IncomingRequest& request, bool isInvitation) {
    const SessionState& state = gs().state();
    // An invitation to the table the player already sits at needs no answer.
    if (request.tableId && state.currentState == UIState::Play && state.gameTable_ &&
        state.gameTable_->id_ == *request.tableId) {
        return;
    }
    // One hook serves both kinds of request, told apart by the flag; the fallback notice makes the
    // same distinction.
    if (social_.showBanner) {
        social_.showBanner(request, isInvitation);
    } else {
        NotBuiltYet(isInvitation ? "The table invitation banner" : "The friend request banner");
    }
}
void PlayUI::OpenInviteFriends(const std::vector<msg::InviteFriend>& friends) {
    if (social_.openInvite) {
        social_.openInvite(node(), friends);
    } else {
        NotBuiltYet("The invite screen");
    }
}
void PlayUI::OpenProfile(const msg::Profile& profile) {
    if (context_.openProfile) {
        context_.openProfile(node(), profile);
    } else {
        NotBuiltYet("The profile screen");
    }
}

}  // namespace corvanta
