/*
 * Keeps one seat's display in step with its player: name, chips, lives, picture, turn ring, emoji
 * and chat. The public fields totalCards, totalPoints, playerStatus and inRound are plain state
 * that LateUpdate copies to the widgets, so a caller only sets them. A turn runs as a routine
 * started by TurnTimer, which watches isTurn and writes the ring that LateUpdate reads back for
 * the turn indicator. ReInstantiateCard restores a seat from a snapshot: the turn first, then the
 * status, then the local hand.
 */
#include "client/table/screen/hud_player.hpp"

#include <cmath>

#include "client/model/json/field_readers.hpp"
#include "client/model/text/format_number.hpp"
#include "client/overlays/preloader.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/cards/card_sort.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/audio_source.hpp"

namespace corvanta {
namespace {

constexpr engine::gfx::Color kGreen{0, 255, 0, 255};
constexpr engine::gfx::Color kRed{255, 0, 0, 255};
constexpr engine::gfx::Color kLifeLeft = engine::gfx::Color::Rgb(0x4cd964);
constexpr engine::gfx::Color kLifeLost = engine::gfx::Color::Rgb(0x4a4f55);

// 0 -> 1 -> 0 over every `length` * 2 seconds.
float PingPong(double t, double length) {
    // With length 1, t = 1.25 gives 0.75 and t = 2.5 gives 0.5. The length must be above zero, as
    // fmod by zero is not a number.
    const double cycle = std::fmod(t, length * 2);
    return static_cast<float>(cycle <= length ? cycle : length * 2 - cycle);
}

}  // namespace

void LifeHandler::updateLifeStatus(std::int32_t count) {
    for (int i = 0; i < kLives; ++i) {
        // A count of 1 marks only icon 2, the rightmost; 0 marks none, and 3 or more marks all
        // three.
        const bool gone = i >= kLives - count;
        // Recorded even when the icon's handle is empty, so lost() does not depend on the widget.
        lost_[static_cast<std::size_t>(i)] = gone;
        if (auto* icon = lifes_[static_cast<std::size_t>(i)].get()) {
            icon->SetColor(gone ? kLifeLost : kLifeLeft);
        }
    }
}

HUDPlayer::HUDPlayer(PlayUI& table, HudParts parts) : table_(table), parts_(std::move(parts)) {}

bool HUDPlayer::isLocalUser() const {
    GS* gs = GS::Inst().get();
    // The empty test keeps a seat without a record from matching a profile whose id is not filled
    // in yet.
    return gs && !player_.id_.empty() && player_.id_ == gs->state().myProfile.id_;
}

void HUDPlayer::UpdatePlayer(std::int32_t posIndex, const PlayerDetail& player) {
    posSeatIndex = posIndex;
    // This replaces the whole record, including the isRobo flag that ImageUpdate works out, and
    // loads no picture; ImageUpdate has to follow for that.
    player_ = player;
    if (auto* name = parts_.name.get()) name->SetText(player_.getShortUsername());
    ShowPlayerChip();
    updateLifess();
}

void HUDPlayer::updateLifess() {
    lifeHandler.updateLifeStatus(player_.timeoutCount);
}

void HUDPlayer::ShowPlayerChip() {
    if (auto* chips = parts_.chips.get()) chips->SetText(FormatNumber(player_.userCoins));
}

engine::Vec3 HUDPlayer::coinRef() const {
    engine::Vec3 at = node().localPosition();
    // The two local positions add up only while the mark is a direct child of an unscaled,
    // unrotated seat.
    if (auto* ref = parts_.coinsRefLeft.get()) at = at + ref->localPosition();
    return at;
}

void HUDPlayer::ImageUpdate() {
    IMGLoader* loader = parts_.profilePic.get();
    engine::gfx::Image* picture = parts_.picture.get();
    if (!loader || !picture) return;
    const auto& pictures = table_.context().pictures;
    // The default picture shows while a download runs and stays when it fails.
    picture->SetSprite(pictures.Find("Profile/default"));
    // Seat entries carry no robot flag: a picture key naming a robot picture marks one.
    player_.isRobo = pictures.Find("Robot/" + player_.profileUrl) != nullptr;
    loader->LoadIMG(player_.profileUrl, player_.isRobo);
}

void HUDPlayer::ClearPlayer() {
    validTimer = false;
    // Any non-empty status also lifts the dimming that LateUpdate applies to a waiting player.
    playerStatus.assign(1, 'p');  // assigning the literal trips GCC 12's -Wrestrict at -O2
}

void HUDPlayer::LateUpdate() {
    if (auto* bg = parts_.playerBG.get()) {
        bg->SetAlpha(playerStatus.empty() || inRound == "out" ? 0.5f : 1.f);
    }
    if (auto* count = parts_.cardCount.get()) count->SetActive(totalCards > 0);
    if (auto* text = parts_.cardCountTxt.get()) text->SetText(std::to_string(totalCards));
    if (auto* points = parts_.points.get()) {
        points->SetText(totalPoints != 0 ? std::to_string(totalPoints) + " Pts" : "");
    }
    if (auto* indicator = parts_.turnIndicator.get()) indicator->SetActive(ringFill() != 0);
}

float HUDPlayer::ringFill() const {
    auto* ring = parts_.Filledimg.get();
    return ring ? ring->fillAmount() : 0;
}

engine::gfx::Color HUDPlayer::ringColor() const {
    auto* ring = parts_.Filledimg.get();
    return ring ? ring->color() : kGreen;
}

bool HUDPlayer::tickAudible() const {
    auto* tick = parts_.tick.get();
    return tick && !tick->mute();
}

void HUDPlayer::ResetRing() {
    // The tick is muted, not stopped: the clip loops on silently until RunTurnTimer unmutes it.
    if (auto* tick = parts_.tick.get()) tick->SetMute(true);
    if (auto* ring = parts_.Filledimg.get()) {
        ring->SetFillAmount(0);
        ring->SetColor(kGreen);
    }
}

void HUDPlayer::TurnTimer(float time) {
    // Two running timers would write different fills to the same ring and could both report the
    // expiry.
    timer_.Stop();
    timer_ = StartRoutine(RunTurnTimer(time));
}

engine::Routine HUDPlayer::RunTurnTimer(float left) {
    GS& gs = table_.gs();
    // At least 1, because the fill is divided by it.
    const float stt = static_cast<float>(std::max(1, gs.state().config_.STT));
    validTimer = true;
    // The fill reaches 1 after left + 1.5 seconds. With stt 30, a fresh turn (left 30) starts at
    // -0.05 and ends after 31.5 s; a restored one with left 10 starts at about 0.62.
    float f = (stt - left - 1.5f) / stt;
    if (auto* tick = parts_.tick.get()) {
        tick->SetPitch(kPitch);
        tick->Play();
    }
    while (true) {
        if (f >= 1) {
            validTimer = false;
            ResetRing();
            // Only the local seat reports its expiry; the rings of the other seats just reset.
            if (isLocalUser()) table_.TurnTimerExpired();
            co_return;
        }
        // Clearing isTurn from outside ends the timer here on its next pass, with no expiry
        // reported.
        if (!isTurn) {
            ResetRing();
            co_return;
        }
        f += static_cast<float>(time().deltaTime) / stt;
        auto* ring = parts_.Filledimg.get();
        if (ring) ring->SetFillAmount(f);
        // The last 30 percent blinks between green and red, one second each way. On a fresh
        // 30-second turn this begins after about 22.5 s.
        if (ring && f > 0.7f) {
            const float w = PingPong(time().time, 1);
            ring->SetColor(engine::gfx::Color::Lerp(kGreen, kRed, w));
            if (isLocalUser() && gs.state().isSound) {
                if (auto* tick = parts_.tick.get()) {
                    tick->SetMute(false);
                    if (tick->pitch() != kPitch) tick->SetPitch(kPitch);
                }
            }
        }
        co_await engine::NextFrame();
    }
}

void HUDPlayer::ReInstantiateCard(const msg::SeatEntry& player_data, std::int32_t turnOnSeat,
                                  std::int32_t Timer) {
    const bool local = isLocalUser();
    if (turnOnSeat == player_.si) {
        if (local) {
            table_.DisableAllUserTurn();
            table_.ResetData();
        }
        // Raised before TurnTimer, since RunTurnTimer quits when it finds the flag off.
        isTurn = true;
        TurnTimer(static_cast<float>(Timer));
        table_.EnableUserTurn(local);
    }
    // A local player with no status is waiting for the next game, so no hand is rebuilt.
    if (playerStatus.empty() && local) {
        table_.SMALLWaitLbl("Please wait until new game start.");
        table_.SetBackInteractable(true);
        return;
    }
    if (playerStatus == "p" && local) table_.SetBackInteractable(true);
    // In these states the local player's draw for this turn is treated as already made.
    if ((playerStatus == "PPC" || playerStatus == "SPRD" || playerStatus == "HIT") && local) {
        table_.SetBackInteractable(true);
        table_.CardTakenFromDeck();
        table_.DeckHandIndicator(false);
        if (player_data.rdStatus == "PTC") table_.pickedOpenCard = player_data.drawCard;
    }
    if (!local) return;
    table_.ClearUserCards();
    table_.SMALLWaitLbl("");
    // Emptied first, or a second snapshot would list the hand twice.
    cardsLIST.clear();
    for (const std::string& code : player_data.cards) {
        // Codes for which MakeCard returns nothing are left out of the hand.
        if (CardRef card = MakeCard(code)) cardsLIST.push_back(card);
    }
    SortCardValueType(cardsLIST);
    // Cards are appended one by one, so the sorted order becomes the hand's order.
    for (const CardRef& card : cardsLIST) table_.AddRestoredHandCard(card);
    // A restored hand means no deal animation is pending; with no cards the flag keeps its value.
    if (!cardsLIST.empty()) table_.isDistributing = false;
    table_.ReAssignGroups(0.1f);
}

void HUDPlayer::showEmoji(std::int32_t index) {
    GS& gs = table_.gs();
    if (index < 0 || static_cast<std::size_t>(index) >= gs.emojiList_.size()) return;
    engine::Node& emoji = node().AddChild("Emoji");
    emoji.SetSize({72, 72});
    if (auto* ref = parts_.emojiRef.get()) emoji.SetLocalPosition(ref->localPosition());
    emoji.AddComponent<engine::gfx::Image>(gs.emojiList_[static_cast<std::size_t>(index)]);
    engine::Destroy(emoji, 2.0);
}

void HUDPlayer::showChatMsg(std::int32_t index) {
    GS& gs = table_.gs();
    if (index < 0 || static_cast<std::size_t>(index) >= gs.state().chatList_.size()) return;
    engine::Node* bubble = parts_.chatBubble.get();
    if (!bubble) return;
    if (auto* text = parts_.chatTxt.get())
        text->SetText(gs.state().chatList_[static_cast<std::size_t>(index)]);
    // Drops the shrink still pending from an earlier message. Without this, a message arriving 3 s
    // after another would be closed 0.3 s later.
    engine::Tween::CancelAll(*bubble);
    engine::Tween::Scale(*bubble, {1, 1, 1}, 0.3).SetEase(engine::Ease::OutBounce);
    engine::Tween::Scale(*bubble, {0, 0, 0}, 0.3).SetEase(engine::Ease::InBounce).SetDelay(3.3);
}

void HUDPlayer::OnProfileViewClick() {
    if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
    table_.gs().Send(request::ShowProfile(player_.id_));
}

void HUDPlayer::OnGiftClick() {
    // Passes the record's si, the number ReInstantiateCard compares with turnOnSeat, and not
    // posSeatIndex.
    table_.OpenGiftScreen(player_.si);
}

}  // namespace corvanta
