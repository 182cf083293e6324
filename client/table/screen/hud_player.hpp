#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/model/records/player_detail.hpp"
#include "client/net/dispatch/messages.hpp"
#include "client/table/cards/card.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace engine::gfx {
class AudioSource;
class CanvasGroup;
}  // namespace engine::gfx

namespace corvanta {

class IMGLoader;
class PlayUI;

// The three life icons of a seat: a time-out greys the rightmost one still lit.
class LifeHandler {
  public:
    static constexpr int kLives = 3;
    void updateLifeStatus(std::int32_t count);
    bool lost(int icon) const { return lost_.at(static_cast<std::size_t>(icon)); }
    std::array<engine::Handle<engine::gfx::Image>, kLives> lifes_;  // "_lifes", left to right

  private:
    std::array<bool, kLives> lost_{};
};

// The parts of a seat's display, made by the seat template.
struct HudParts {
    engine::Handle<engine::gfx::CanvasGroup> playerBG;  // "_playerBG"
    engine::Handle<engine::gfx::Image> picture;
    engine::Handle<IMGLoader> profilePic;
    engine::Handle<engine::gfx::Text> name;
    engine::Handle<engine::gfx::Text> chips;
    engine::Handle<engine::Node> coinsRefLeft;
    engine::Handle<engine::Node> cardCount;
    engine::Handle<engine::gfx::Text> cardCountTxt;
    engine::Handle<engine::gfx::Text> points;
    engine::Handle<engine::Node> GiftImage;  // the gift button, showing the last gift received
    engine::Handle<engine::gfx::Image> giftIcon;
    engine::Handle<engine::Node> turnIndicator;
    engine::Handle<engine::gfx::Image> Filledimg;  // the timer ring
    engine::Handle<engine::gfx::AudioSource> tick;
    engine::Handle<engine::Node> emojiRef;
    engine::Handle<engine::Node> chatBubble;
    engine::Handle<engine::gfx::Text> chatTxt;
};

// One seated player's display: record, seat, turn flags, timer ring, lives and chips.
class HUDPlayer : public engine::Component {
  public:
    static constexpr float kPitch = 0.6f;  // "_PITCH"

    HUDPlayer(PlayUI& table, HudParts parts);

    PlayerDetail player_;  // "_player"
    std::int32_t posSeatIndex = 0;
    std::string playerStatus;
    std::string inRound;
    bool isTurn = false;
    bool validTimer = false;
    std::int32_t totalCards = 0;
    std::int32_t totalPoints = 0;
    CardList cardsLIST;
    LifeHandler lifeHandler;

    bool isLocalUser() const;
    void UpdatePlayer(std::int32_t posIndex, const PlayerDetail& player);
    void updateLifess();
    void ShowPlayerChip();
    // A turn with `time` seconds left; a fresh turn passes the whole turn time.
    void TurnTimer(float time);
    void ReInstantiateCard(const msg::SeatEntry& player_data, std::int32_t turnOnSeat,
                           std::int32_t Timer);
    void ClearPlayer();
    void showEmoji(std::int32_t index);
    void showChatMsg(std::int32_t index);
    void OnProfileViewClick();
    void OnGiftClick();
    void ImageUpdate();

    // The ring as last drawn: fill and colour.
    float ringFill() const;
    engine::gfx::Color ringColor() const;
    bool tickAudible() const;
    const HudParts& parts() const { return parts_; }
    engine::Vec3 coinRef() const;  // where chips leave from, in the table's space

  protected:
    void LateUpdate() override;

  private:
    engine::Routine RunTurnTimer(float left);
    void ResetRing();

    PlayUI& table_;
    HudParts parts_;
    engine::RoutineHandle timer_;
};

// The seat template: [0] for the local player, [1] for every other player ("_playerPrefeb").
HUDPlayer& MakeHudPlayer(PlayUI& table, engine::Node& parent, bool local);

}  // namespace corvanta
