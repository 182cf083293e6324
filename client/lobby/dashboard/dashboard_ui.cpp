/*
 * Drives the lobby screen over a node tree built elsewhere: it fills the widgets from the session
 * state, turns button keys into requests or pop-ups, and holds back some requests until the socket
 * is up. A routing event shows or hides the screen; showing it refreshes the player data, picks at
 * most one pop-up and lays out the table slots. Pop-ups added under the screen's own node are
 * detected by comparing its child count with the one SetView recorded. Screens owned elsewhere
 * come in as optional callbacks, so each is tested before it is called.
 */
#include "client/lobby/dashboard/dashboard_ui.hpp"

#include <algorithm>

#include "client/lobby/popups/level_up.hpp"
#include "client/lobby/private_tables/private_table.hpp"
#include "client/lobby/texts/lobby_texts.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/model/text/format_number.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/widgets/button.hpp"

namespace corvanta {

DashboardUI::DashboardUI(LobbyHost& host, LaterScreens later)
    : host_(host), later_(std::move(later)) {}

void DashboardUI::SetView(DashboardView view) {
    view_ = std::move(view);
    loadChildCount_ = node().childCount();
}

void DashboardUI::Awake() {
    // Flattening y to 0 hides the screen while the node stays active, so the subscription made in
    // OnEnable stays in place and OpenDashboardUI can restore the scale later.
    node().SetLocalScale({1, 0, 1});
}

void DashboardUI::OnEnable() {
    routingSubscription_ =
        host_.screenRouting().Subscribe([this](const std::string& name) { OpenDashboardUI(name); });
}

void DashboardUI::OnDisable() {
    host_.screenRouting().Unsubscribe(routingSubscription_);
}

bool DashboardUI::isShown() const {
    return node().localScale().y == 1;
}

bool DashboardUI::isPopupOpen() const {
    return node().childCount() > loadChildCount_;
}

float DashboardUI::levelFill() const {
    return view_.lvlProgressBar ? view_.lvlProgressBar->fillAmount() : 0;
}

void DashboardUI::OpenDashboardUI(const std::string& name) {
    if (name != "Dashboard") {
        node().SetLocalScale({1, 0, 1});
        return;
    }
    host_.prefs().SetInt(prefkey::kAgree, 1);
    host_.prefs().Flush();
    host_.DisablePreloader();
    node().SetLocalScale({1, 1, 1});
    host_.state().currentState = UIState::Dashboard;
    DashboardDataUI();
    if (later_.destroyBanner) later_.destroyBanner();
    // The early returns inside affect only the choice of pop-up; the level and table refresh below
    // runs either way.
    ShowOpeningPopup();
    if (view_.lvlTxt) view_.lvlTxt->SetText(FormatNumber(host_.state().myProfile.lvc));
    TweenLevelBar();
    setClassicTableLists();
}

// At most one per opening: a pending level-up bonus, else the daily bonus, else the tutorial.
void DashboardUI::ShowOpeningPopup() {
    SessionState& state = host_.state();
    if (state.levelUPChip != 0) {
        node().AddChild("LevelUP").AddComponent<LevelUP>(*this);
        return;
    }
    // A daily bonus screen that reports itself open is not added twice, and the choice falls
    // through to the tutorial. With the bonus pending but no callback set, the notice counts as
    // this opening's pop-up and the tutorial waits.
    if (state.isDailyBonus && !(later_.dailyBonusOpen && later_.dailyBonusOpen())) {
        if (later_.dailyBonus) {
            later_.dailyBonus(node());
        } else {
            NotBuilt("daily bonus screen");
        }
        return;
    }
    if (state.myProfile.isTutorial) {
        // Cleared before the callback runs, so the next opening with the same profile does not
        // start the tutorial again, even if only the notice was shown.
        state.myProfile.isTutorial = false;
        if (later_.tutorial) {
            later_.tutorial();
        } else {
            NotBuilt("tutorial");
        }
    }
}

// Moves the bar from its current fill to the share of points earned. Dividing in double keeps the
// fraction: ulp 350 of tlp 1000 gives 0.35.
void DashboardUI::TweenLevelBar() {
    if (!view_.lvlProgressBar) return;
    const PlayerDetail& me = host_.state().myProfile;
    // A level that needs no points shows an empty bar.
    const float target =
        me.tlp > 0 ? static_cast<float>(static_cast<double>(me.ulp) / me.tlp) : 0.f;
    // A tween still running would write to the same bar, so it is cancelled before the new one
    // starts from the fill it had reached.
    levelTween_.Cancel();
    engine::gfx::Image* bar = view_.lvlProgressBar;
    levelTween_ = engine::Tween::Value(bar->node(), bar->fillAmount(), target, 1,
                                       [bar](float fill) { bar->SetFillAmount(fill); });
}

void DashboardUI::DashboardDataUI() {
    const PlayerDetail& me = host_.state().myProfile;
    if (view_.friendRequestCountObj) {
        view_.friendRequestCountObj->SetActive(me.friendRequestCount > 0);
        if (view_.friendRequestCount) {
            view_.friendRequestCount->SetText(std::to_string(me.friendRequestCount));
        }
    }
    if (view_.userName) view_.userName->SetText(me.userName);
    updateChips();
    ImageUpdate();
}

void DashboardUI::updateChips() {
    if (view_.userChip) view_.userChip->SetText(FormatNumber(host_.state().myProfile.userCoins));
}

void DashboardUI::ImageUpdate() {
    if (view_.profileImg) host_.LoadPicture(*view_.profileImg, host_.state().myProfile.profileUrl);
}

// The image is switched on even when no address is configured; it then keeps the picture it was
// built with.
void DashboardUI::preLoadBackgroud() {
    if (!view_.bgImg) return;
    view_.bgImg->node().SetActive(true);
    const std::string& address = host_.state().config_.BACKGROUND_IMG;
    if (!address.empty()) host_.LoadPicture(*view_.bgImg, address);
}

// Matches the slots to the configured tables by adding and removing only at the end, so the index
// held by each remaining slot's click handler stays right. Existing slots are reused and their
// texts and locks rewritten.
void DashboardUI::setClassicTableLists() {
    const std::vector<TableDetails>& tables = host_.state().config_.tableLists_;
    // Shrinking first keeps slots_ no longer than tables, so tables[i] below is valid even when
    // makeSlot or the strip is missing and nothing can be added.
    while (slots_.size() > tables.size()) {
        engine::Destroy(*slots_.back().root);
        slots_.pop_back();
    }
    while (slots_.size() < tables.size() && makeSlot && view_.tableContent) {
        slots_.push_back(makeSlot(*view_.tableContent, slots_.size()));
    }
    const std::int32_t level = host_.state().myProfile.lvc;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const TableDetails& table = tables[i];
        TableSlot& slot = slots_[i];
        slot.bv->SetText(FormatNumber(table.bv));
        slot.points->SetText(table.txt);
        slot.lockMode->SetActive(level < table.lvc);
        slot.unlockLvlModeTxt->SetText(lobby_text::UnlockLevelText(table.lvc));
    }
    // As many slots as tables; the strip scrolls when they do not fit.
    if (view_.tableContent && view_.tableViewport) {
        // Six slots need 6 * 204 - 20 = 1204, which fits the 1224 limit; seven need 1408, so the
        // viewport stops at 1224 and the rest scrolls. No slots would give -20, hence the clamp to
        // 0.
        const float width = static_cast<float>(slots_.size()) * (kSlotWidth + kSlotGap) - kSlotGap;
        const float height = view_.tableContent->size().y;
        const float shown = std::min(std::max(width, 0.f), kSlotsMaxWidth);
        view_.tableContent->SetSize({std::max(width, 0.f), height});
        view_.tableViewport->SetSize({shown, height});
        // The content's pivot is its left edge, so minus half the visible width meets the
        // viewport's left edge: -602 for six slots, -612 for seven. A refresh therefore returns
        // the strip to its start.
        view_.tableContent->SetLocalPosition({-shown / 2, 0, 0});
        if (view_.tableScroll) view_.tableScroll->StopMovement();
    }
}

void DashboardUI::OnPlayOptionClick(std::int32_t index) {
    host_.PlaySFX(0);
    if (index == -1) {
        node().AddChild("PrivateTable").AddComponent<PrivateTable>(*this);
        return;
    }
    const std::vector<TableDetails>& tables = host_.state().config_.tableLists_;
    // The table list can change before setClassicTableLists rebuilds the slots, so the index is
    // checked against both.
    if (index < 0 || static_cast<std::size_t>(index) >= tables.size() ||
        static_cast<std::size_t>(index) >= slots_.size()) {
        return;
    }
    const TableDetails& table = tables[static_cast<std::size_t>(index)];
    // The lock is read from the cover on screen, so the answer agrees with what the player sees as
    // of the last refresh.
    if (slots_[static_cast<std::size_t>(index)].lockMode->activeSelf()) {
        const auto pick = static_cast<std::size_t>(
            host_.Draw(static_cast<std::int32_t>(lobby_text::kLockMessages.size())));
        host_.ShowNotice(lobby_text::LockMessage(pick, table.lvc), 3);
        return;
    }
    host_.Send(request::JoinListedTable(table.bv, table.target, table.txt));
}

void DashboardUI::NotBuilt(const std::string& screen) {
    host_.ShowNotice(lobby_text::NotBuiltYet(screen), 2);
}

// Keys must match the strings given to the buttons in BuildDashboardView. Profile, buddies and
// leaderboard only raise the loading overlay and send a request; OpenProfile, OpenBuddiesUI and
// openLeaderboard show the data later. An unknown key just plays the click sound.
void DashboardUI::OnDashboardBtnClick(const std::string& key) {
    host_.PlaySFX(0);
    if (key == "profile") {
        host_.EnablePreloader(10, 1);
        host_.Send(request::ShowProfile(host_.state().myProfile.id_));
    } else if (key == "buddies") {
        host_.EnablePreloader(10, 1);
        host_.Send(request::FriendsList());
    } else if (key == "leaderboard") {
        host_.EnablePreloader(10, 1);
        host_.Send(request::TodayTop3());
    } else if (key == "chat") {
        later_.privateChat ? later_.privateChat(node()) : NotBuilt("private chat screen");
    } else if (key == "freechips") {
        later_.freeChips ? later_.freeChips(node()) : NotBuilt("free chips screen");
    } else if (key == "rate") {
        later_.rate ? later_.rate(node()) : NotBuilt("rating screen");
    } else if (key == "setting") {
        later_.settings ? later_.settings() : NotBuilt("settings screen");
    } else if (key == "rules") {
        if (later_.webPage) {
            later_.webPage(node(), lobby_text::kGameRulesTitle, host_.getGameRuleUrl());
        } else {
            NotBuilt("rules page screen");
        }
    } else if (key == "moregames") {
        later_.moreGames ? later_.moreGames(node()) : NotBuilt("more games screen");
    } else if (key == "moreGame") {
        host_.OpenAddress(host_.getSTORELink());
    } else if (key == "share") {
        host_.Share({host_.ProductNameAndVersion(),
                     lobby_text::DashboardShareText(host_.shareTxt(), host_.getShareRateUrl()),
                     host_.GameIconPath(), "Image.png"});
    }
}

void DashboardUI::ChipBurst(std::int32_t particles) {
    if (!view_.chipsBlast) return;
    engine::gfx::EmitSettings burst;
    burst.minSpeed = 250;
    burst.maxSpeed = 520;
    burst.minAngle = 20;
    burst.maxAngle = 160;
    burst.size = 30;
    view_.chipsBlast->Emit(particles, burst);
}

void DashboardUI::openLeaderboard(const std::string& code, const msg::Leaderboard& board) {
    later_.leaderboard ? later_.leaderboard(node(), code, board) : NotBuilt("leaderboard screen");
}

void DashboardUI::OpenBuddiesUI(const std::vector<msg::Buddy>& buddies) {
    later_.friends ? later_.friends(node(), buddies) : NotBuilt("friends screen");
}

void DashboardUI::OpenProfile(const msg::Profile& profile) {
    later_.profile ? later_.profile(node(), profile) : NotBuilt("profile screen");
}

// Unlike the three screens above, a missing callback is passed over without a notice.
void DashboardUI::ShowSocialSignInPrompt() {
    if (later_.socialSignInPrompt) later_.socialSignInPrompt(node());
}

void DashboardUI::PageTables(int direction) {
    if (!view_.tableScroll || !view_.tableContent || !view_.tableViewport) return;
    const float excess = view_.tableContent->size().x - view_.tableViewport->size().x;
    if (excess <= 0) return;
    host_.PlaySFX(0);
    // The normalized position covers only the hidden part, so one viewport is its width divided by
    // the excess. Thirteen tables make 2632 of content, an excess of 1408 and a step of 1224 /
    // 1408, about 0.87.
    const float step = view_.tableViewport->size().x / excess;
    view_.tableScroll->StopMovement();
    view_.tableScroll->SetHorizontalNormalizedPosition(
        view_.tableScroll->horizontalNormalizedPosition() + static_cast<float>(direction) * step);
}

// send is taken by value so the routine owns it across the waits. It runs once, at least half a
// second after the start, and the wait for the socket has no time limit.
engine::Routine DashboardUI::WhenConnected(std::function<void()> send) {
    co_await engine::WaitRealtime(0.5);
    while (!host_.isSocketConnected()) co_await engine::WaitRealtime(0.1);
    send();
}

void DashboardUI::UpdateUserChips() {
    StartRoutine(WhenConnected([this] {
        // Values repeated in kBonusTable weight the draw: 200 fills 9 of the 33 places, 5000 only
        // one.
        const auto pick =
            static_cast<std::size_t>(host_.Draw(static_cast<std::int32_t>(kBonusTable.size())));
        host_.Send(request::CollectBonus(static_cast<float>(kBonusTable[pick])));
    }));
}

void DashboardUI::earnRewardedforDailyWheelCoins() {
    StartRoutine(WhenConnected([this] { host_.Send(request::DailyBonusRewards()); }));
}

void DashboardUI::sendFriendRequest(const std::string& userId) {
    // userId is copied because the lambda runs after this method has returned. The notice waits
    // for the connection too, so it appears just as the request goes out.
    StartRoutine(WhenConnected([this, userId] {
        host_.CustomeEvents("sendInvitationFromLeaderboard");
        host_.ShowNotice(lobby_text::kFriendRequestSent, 2);
        host_.Send(request::InviteFromLeaderboard(userId));
    }));
}

// No pop-up, settings, alert or loading overlay over the shown dashboard.
bool DashboardUI::BareDashboard() const {
    return !isPopupOpen() && !(later_.settingsShown && later_.settingsShown()) &&
           !host_.isAlertShown() && !host_.isPreloaderShown();
}

// Tried from LateUpdate on each frame until an advert is available. Children are reached by
// position, so this code and BuildAdPanel must agree on their order.
void DashboardUI::FillNativeAdvert() {
    const NativeAdvert* advert = later_.nativeAdvert ? later_.nativeAdvert() : nullptr;
    if (!advert || !view_.adPanel || view_.adPanel->childCount() < 5) return;
    // LateUpdate tests this flag; if it stayed false, the neighbours would slide another 230 to
    // the left on every frame.
    isShow_ = true;
    engine::Node& panel = *view_.adPanel;
    panel.SetActive(true);
    for (engine::Node* neighbour : view_.besideAdPanel) {
        if (!neighbour) continue;
        const engine::Vec3 at = neighbour->localPosition();
        neighbour->SetLocalPosition({at.x - kAdvertRoom, at.y, at.z});
    }
    const auto image = [&](std::size_t i) {
        return panel.child(i).GetComponent<engine::gfx::Image>();
    };
    const auto text = [&](engine::Node& n) {
        return n.GetComponentInChildren<engine::gfx::Text>();
    };
    if (auto* icon = image(0)) icon->SetSprite(advert->icon);
    if (auto* logo = image(1)) logo->SetSprite(advert->adChoicesLogo);
    if (auto* t = text(panel.child(2))) t->SetText(advert->advertiser);
    if (auto* t = text(panel.child(3))) t->SetText(advert->headline);
    if (panel.child(4).childCount() > 0) {
        if (auto* t = text(panel.child(4).child(0))) t->SetText(advert->callToAction);
    }
    if (advert->registerView) {
        advert->registerView("icon", panel.child(0));
        advert->registerView("adChoices", panel.child(1));
        advert->registerView("advertiser", panel.child(2));
        advert->registerView("headline", panel.child(3));
        advert->registerView("callToAction", panel.child(4));
    }
}

void DashboardUI::LateUpdate() {
    if (host_.state().config_.nativeAds && !isShow_) FillNativeAdvert();
    if (view_.adPanel && view_.adPanel->activeSelf()) {
        // Worked out each frame, because pop-ups, alerts and the loading overlay come and go
        // without notifying this class.
        const bool bare = BareDashboard();
        for (engine::Node* box : view_.nativeBoxes) {
            if (auto* button = box ? box->GetComponent<engine::gfx::Button>() : nullptr) {
                button->SetInteractable(bare);
            }
        }
    }
    if (view_.pageLeft && view_.pageRight && view_.tableScroll && view_.tableContent) {
        // The extra unit keeps a rounding difference from showing arrows on a strip that fits; the
        // 0.001 margins do the same at either end.
        const bool scrolls = view_.tableContent->size().x > view_.tableViewport->size().x + 1;
        const float at = view_.tableScroll->horizontalNormalizedPosition();
        view_.pageLeft->SetActive(scrolls && at > 0.001f);
        view_.pageRight->SetActive(scrolls && at < 0.999f);
    }
    if (view_.getChipParticles) {
        // Not the same test as BareDashboard: alerts and the loading overlay leave the sparks on,
        // while a hidden screen or an open tutorial turns them off.
        const bool idle = node().localScale().y == 1 && !isPopupOpen() &&
                          !(later_.settingsShown && later_.settingsShown()) &&
                          !(later_.tutorialOpen && later_.tutorialOpen());
        if (view_.getChipParticles->activeSelf() != idle) view_.getChipParticles->SetActive(idle);
    }
}

}  // namespace corvanta
