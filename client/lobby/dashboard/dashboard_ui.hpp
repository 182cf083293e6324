#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/lobby/host/later_screens.hpp"
#include "client/lobby/host/lobby_host.hpp"
#include "client/net/dispatch/screen_ports.hpp"
#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/particles.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

// The parts of the dashboard's look the screen writes to, made by BuildDashboardView.
struct DashboardView {
    engine::gfx::Image* bgImg = nullptr;
    engine::gfx::Image* profileImg = nullptr;
    engine::gfx::Text* userName = nullptr;
    engine::gfx::Text* userChip = nullptr;
    engine::gfx::Text* maintanaceTxt = nullptr;
    engine::gfx::Image* lvlProgressBar = nullptr;
    engine::gfx::Text* lvlTxt = nullptr;
    engine::gfx::Particles* chipsBlast = nullptr;
    engine::Node* getChipParticles = nullptr;
    engine::Node* adPanel = nullptr;
    std::vector<engine::Node*> nativeBoxes;
    // Move left by `kAdvertRoom` while the native advert takes the right of their row.
    std::vector<engine::Node*> besideAdPanel;
    engine::Node* friendRequestCountObj = nullptr;
    engine::gfx::Text* friendRequestCount = nullptr;
    engine::gfx::ScrollRect* tableScroll = nullptr;
    engine::Node* tableViewport = nullptr;
    engine::Node* tableContent = nullptr;
    // Arrows that page the table strip, shown only towards slots out of view.
    engine::Node* pageLeft = nullptr;
    engine::Node* pageRight = nullptr;
};

// One table slot: boot value, point-value label, lock cover and unlock text.
struct TableSlot {
    engine::Node* root = nullptr;
    engine::gfx::Text* bv = nullptr;
    engine::gfx::Text* points = nullptr;
    engine::Node* lockMode = nullptr;
    engine::gfx::Text* unlockLvlModeTxt = nullptr;
};

// The lobby: the player's picture, name, chips and level, the server's tables with their level
// locks, the row of lobby buttons, the pop-ups shown on opening, and the waiting senders that
// outlive the pop-ups starting them.
class DashboardUI : public engine::SingleInstance<DashboardUI>, public DashboardPort {
  public:
    static constexpr float kSlotWidth = 184;
    static constexpr float kSlotGap = 20;
    static constexpr float kSlotsMaxWidth = 1224;
    static constexpr float kAdvertRoom = 230;

    DashboardUI(LobbyHost& host, LaterScreens later);

    // Set once the look is built: it marks how many children the bare screen has.
    void SetView(DashboardView view);
    // Builds one more table slot under the slot strip (the look's part).
    std::function<TableSlot(engine::Node& content, std::size_t index)> makeSlot;

    void OpenDashboardUI(const std::string& name);
    void DashboardDataUI() override;
    void updateChips();
    void ImageUpdate();
    void setClassicTableLists() override;
    void preLoadBackgroud();
    void OnDashboardBtnClick(const std::string& key);
    void OnPlayOptionClick(std::int32_t index);
    void ChipBurst(std::int32_t particles) override;
    void openLeaderboard(const std::string& code, const msg::Leaderboard& board) override;
    void OpenBuddiesUI(const std::vector<msg::Buddy>& buddies) override;
    void OpenProfile(const msg::Profile& profile) override;
    void ShowSocialSignInPrompt() override;
    // Scrolls the table strip by one viewport width: -1 to the left, 1 to the right.
    void PageTables(int direction);

    // The waiting senders.
    void UpdateUserChips();
    void earnRewardedforDailyWheelCoins();
    void sendFriendRequest(const std::string& userId);

    bool isShown() const;
    // A pop-up is open exactly when the screen has more children than it was built with.
    bool isPopupOpen() const;
    const std::vector<TableSlot>& slots() const { return slots_; }
    const DashboardView& view() const { return view_; }
    LobbyHost& host() const { return host_; }
    const LaterScreens& later() const { return later_; }
    float levelFill() const;

    static constexpr std::array<std::int32_t, 33> kBonusTable = {
        100, 150, 1000, 200, 200, 500, 750, 200, 5000, 100,  150, 200, 500,  100, 200, 500, 250,
        200, 500, 100,  200, 500, 300, 200, 500, 100,  2000, 500, 400, 2500, 200, 500, 100};

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    engine::Routine WhenConnected(std::function<void()> send);
    void ShowOpeningPopup();
    void TweenLevelBar();
    void FillNativeAdvert();
    bool BareDashboard() const;
    void NotBuilt(const std::string& screen);

    LobbyHost& host_;
    LaterScreens later_;
    DashboardView view_;
    std::vector<TableSlot> slots_;
    std::size_t loadChildCount_ = 0;
    bool isShow_ = false;
    engine::Tween levelTween_;
    engine::SubscriptionId routingSubscription_ = 0;
};

}  // namespace corvanta
