#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/net/dispatch/messages.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"

namespace engine::gfx {
class Button;
class CanvasGroup;
class Particles;
class Text;
}  // namespace engine::gfx

namespace corvanta {

class HUDPlayer;
class PlayUI;
class ResultCell;
class ShuffleMark;

// The round or game result over the table: one row per seated player, the badges flying to
// the winner's total, the countdown to the next round or game, the advert, play again or leave.
class ResultUI : public engine::SingleInstance<ResultUI> {
  public:
    // The winner's celebration: this many sparks a fountain, a burst every 0.1 s.
    static constexpr int kCelebrationBursts = 10;
    static constexpr int kSparksPerBurst = 6;

    explicit ResultUI(PlayUI& table);

    void InitPlayers();
    void InitResult(const msg::Result& data, bool isWD, bool isRoundResult);
    void OnResultBtnClick(const std::string& key);
    void viewPlayerMessage(const msg::PlayAgain& data);
    void onCloseScreen();  // fades out, then closes
    void CloseScreen();    // at once
    // The app went to the background (true) or came back (false).
    void OnApplicationPause(bool paused);

    const std::string& title() const;
    const std::string& waitText() const;
    bool buttonsShown() const;
    std::vector<ResultCell*> rows() const;  // "_list"
    HUDPlayer* winner() const { return winner_.get(); }
    engine::Node& scoreParent() const { return *scoreParent_; }
    // What the last advert call found: "" before any, "no advert" without one, "advert shown"
    // while it shows, "advert closed" after.
    const std::string& advertReport() const { return advertReport_; }
    bool celebrating() const;
    std::size_t sparks() const;  // the celebration's sparks in flight
    bool closing() const { return closing_; }
    // The check of the round's shoe, when this player saw that round dealt.
    ShuffleMark* shuffleMark() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Build();
    engine::Routine CountDownStart(std::int32_t time, bool isNewRound);
    engine::Routine ShowAdsLater(double seconds);
    engine::Routine Celebrate();
    void showAds();
    void LiftAndFlyBadges();
    void ShowShuffleMark();

    PlayUI& table_;
    engine::gfx::Text* titleTxt_ = nullptr;  // "_titleTxt"
    engine::gfx::Text* waitLbl_ = nullptr;   // "_waitLbl"
    engine::Node* panel_ = nullptr;
    engine::Node* cellParent_ = nullptr;
    engine::Handle<engine::Node> shuffleMark_;
    std::vector<engine::Handle<ResultCell>> list_;
    engine::Node* scoreParent_ = nullptr;
    engine::gfx::CanvasGroup* blurBG_ = nullptr;
    engine::gfx::Button* backLobbyBtn_ = nullptr;
    engine::gfx::Button* playAgainBtn_ = nullptr;
    std::vector<engine::gfx::Particles*> fountainParticles_;
    engine::Handle<HUDPlayer> winner_;
    engine::RoutineHandle countdown_;
    engine::RoutineHandle pendingAds_;
    engine::RoutineHandle celebration_;
    bool is_wd_ads = false;
    bool is_round_result_ads = false;
    bool isVideo_ = false;
    // Background catch-up: when the app left, whether it is away now, the countdown steps
    // taken while away (each already counted its second), and the seconds still to subtract.
    double lastMinimize = 0;
    bool inBackground_ = false;
    bool resumePending_ = false;  // the frame after the return measures the time away
    std::int32_t stepsInBackground_ = 0;
    double diff_ = 0;  // "_diff"
    std::string advertReport_;
    bool closing_ = false;
    engine::SubscriptionId pauseSubscription_ = 0;
};

}  // namespace corvanta
