/*
 * Holds the session's state and connects the dispatcher, the screens and the optional hooks. A
 * message raised on OnSocketResponse goes to the dispatcher, which works through SessionFlow and
 * Actions back into GS, the overlays or a hook. Requests leave through Send and the sendData hook.
 * Two routines run beside this: an endless reachability check and a maintenance countdown started
 * and stopped on request. Settings are read in the constructor and written back on pause and on
 * quit.
 */
#include "client/session/manager/gs.hpp"

#include <system_error>

#include "client/model/state/preference_keys.hpp"
#include "client/model/text/date_time.hpp"
#include "client/net/protocol/envelope.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/screens/login_ui.hpp"
#include "engine/core/completion.hpp"
#include "engine/core/log.hpp"

namespace corvanta {

using Json = nlohmann::json;

// The dispatcher's requests, answered by the session's own screens and hooks.
class GS::Actions : public SessionServices {
  public:
    explicit Actions(GS& gs) : gs_(gs) {}

    void HideLoadingIndicators() override {
        if (auto p = Preloader::Inst()) p->DisablePreloader();
        if (auto p = PlayPreloader::Inst()) p->DisablePreloader();
    }
    void ShowLoadingOverlay(double seconds, double spinnerAfter) override {
        if (auto p = Preloader::Inst()) p->EnablePreloader(seconds, spinnerAfter);
    }
    void ShowAlertNow(const std::string& text) override {
        if (auto alert = AlertUI::Inst()) {
            alert->AlertClose();
            alert->InitAlert(text);
        }
    }
    void CloseAlertWithFade() override {
        if (auto alert = AlertUI::Inst()) alert->OnCloseAlert();
    }
    void ShowSmallAlert(const std::string& text, double seconds) override {
        if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(text, seconds);
    }
    void ShowLoginUI() override {
        if (auto login = LoginUI::Inst()) login->showLoginUI();
    }
    void OpenScreenUI(const std::string& name) override { gs_.OpenScreenUI(name); }
    void Send(const request::Request& r) override { gs_.Send(r); }
    void StartMaintenanceTimer() override { gs_.startMaintananceTimer(); }
    void StopMaintenanceTimer() override { gs_.stopMaintananceTimer(); }
    void AfterLoginServices() override { Run(gs_.hooks_.afterLogin); }
    void HideTutorial() override { Run(gs_.hooks_.hideTutorial); }
    void FetchMoreGames() override { Run(gs_.hooks_.fetchMoreGames); }
    void FetchSupportConversation() override { Run(gs_.hooks_.fetchSupportConversation); }
    void ShowInterstitial(bool interstitialOnly) override {
        if (gs_.hooks_.showAd) gs_.hooks_.showAd(interstitialOnly);
    }
    void ShowRatePrompt() override { Run(gs_.hooks_.showRatePrompt); }
    std::int32_t DrawDigit() override { return gs_.Draw(10); }
    DateTime Now() override { return gs_.Now(); }

  private:
    // Calling an empty std::function throws, so an unset hook is skipped here.
    static void Run(const std::function<void()>& hook) {
        if (hook) hook();
    }
    GS& gs_;
};

GS::GS(GsSettings settings, PreferenceStore& prefs, DevicePort& device, HttpPort& http,
       std::function<DateTime()> calendarNow, std::uint64_t randomSeed)
    : settings_(std::move(settings)),
      prefs_(prefs),
      device_(device),
      http_(http),
      calendarNow_(std::move(calendarNow)),
      random_(static_cast<std::mt19937::result_type>(randomSeed)),
      gameIconPath_(settings_.cacheFolder / "icon.png") {
    device_.KeepScreenAwake(true);  // a player thinking over a hand must not lose the screen
    // On a first run sound, music and notifications are on and vibration is off. A stored flag
    // counts as on only when it is exactly 1, the value SaveSettings writes.
    state_.game_session = GameSessionFromStored(prefs_.IntOr(prefkey::kSession, 0));
    state_.isSound = prefs_.IntOr(prefkey::kSound, 1) == 1;
    state_.isMusic = prefs_.IntOr(prefkey::kMusic, 1) == 1;
    state_.isVibrate = prefs_.IntOr(prefkey::kVibrate, 0) == 1;
    state_.isNotification = prefs_.IntOr(prefkey::kNotification, 1) == 1;
    state_.card_selection_index = prefs_.IntOr(prefkey::kCardSelectionIndex, 0);
    // Built in order of need: SessionFlow keeps a reference to *actions_, and the dispatcher is
    // given *flow_. The members are declared in the same order, so they are destroyed the other
    // way round.
    actions_ = std::make_unique<Actions>(*this);
    flow_ = std::make_unique<SessionFlow>(state_, prefs_, *actions_, screens_);
    dispatcher_ = std::make_unique<Dispatcher>(state_, prefs_, *flow_, screens_);
}

// Defined here because unique_ptr needs the complete type of Actions, which the header only
// declares.
GS::~GS() = default;

void GS::OnEnable() {
    dispatcherSubscription_ = OnSocketResponse.Subscribe(
        [this](const Json& message) { dispatcher_->SocketHandler_OnSocketResponse(message); });
}

void GS::OnDisable() {
    OnSocketResponse.Unsubscribe(dispatcherSubscription_);
}

void GS::Start() {
    // The picture and icon steps read their hooks once, at this point; a resourceFolder, savePng
    // or gameIcon set later has no effect on them.
    LoadResourcePictures();
    gameIconWritten_ = WriteGameIcon();
    StartRoutine(Reachability());
}

void GS::LoadResourcePictures() {
    if (!hooks_.resourceFolder) return;
    Temp_pic = hooks_.resourceFolder("Avatar/");
    emojiList_ = hooks_.resourceFolder("Emoji/");
}

// savePng replaces the file atomically, so a reader never finds half an icon.
bool GS::WriteGameIcon() {
    if (!gameIcon || !hooks_.savePng || settings_.cacheFolder.empty()) return false;
    std::error_code error;
    // A folder that already exists is no error. The error_code overload keeps a failure from
    // throwing, so a missing icon does not stop the start.
    std::filesystem::create_directories(settings_.cacheFolder, error);
    if (error) {
        engine::LogWarn("icon: cannot create " + settings_.cacheFolder.string() + ": " +
                        error.message());
        return false;
    }
    return hooks_.savePng(gameIcon, gameIconPath_);
}

// The device's own answer fills internetAvail until the request completes, then the result of the
// request replaces it. The next round starts 3 s after a success but 1 s after a failure, so a
// returning connection is noticed sooner.
engine::Routine GS::Reachability() {
    for (;;) {
        state_.internetAvail = device_.NetworkReachable();
        engine::Completion<bool> done;
        const auto call = http_.Send(HttpGet(settings_.internetCheckUrl),
                                     [done](const wire::HttpResponse& r) { done.Resolve(r.ok()); });
        const bool reached = co_await done;
        state_.internetAvail = reached;
        co_await engine::WaitRealtime(reached ? 3.0 : 1.0);
    }
}

void GS::SocketHandler_OnSocketEmit(const std::string& code, const Json& data) {
    if (hooks_.sendData) hooks_.sendData(BuildRequestEnvelope({code, data}, device_.DeviceId()));
}

void GS::PlaySFX(std::int32_t id) {
    if (state_.isSound && hooks_.playSfx) hooks_.playSfx(id);
}

// The distribution includes both ends, hence bound - 1: Draw(10) gives 0 to 9. The bound must be
// at least 1, since a range from 0 to -1 is not allowed.
std::int32_t GS::Draw(std::int32_t bound) {
    return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(random_);
}

// The narrower case comes first because its draws also pass the second test. With chance 40 and
// both flags set, r from 0 to 20 gives InterstitialOnly, 21 to 40 Interstitial and anything higher
// None; without iOnly, 0 to 40 gives Interstitial.
AdChoice ChooseAd(std::int32_t chance, std::int32_t r, bool ad, bool iOnly) {
    if (chance / 2 >= r && ad && iOnly) return AdChoice::InterstitialOnly;
    if (chance >= r && ad) return AdChoice::Interstitial;
    return AdChoice::None;
}

void GS::showAd(std::int32_t chance) {
    const PlayerDetail& p = state_.myProfile;
    const AdChoice choice = ChooseAd(chance, Draw(100), p.ad, p.iOnly);
    if (choice != AdChoice::None && hooks_.showAd)
        hooks_.showAd(choice == AdChoice::InterstitialOnly);
}

void GS::OnDialogInfo(const std::string& title, const std::string& message,
                      const std::string& button, std::function<void()> callback) {
    device_.ShowDialog(title, message, button, std::move(callback));
}

// Events raised while offline are dropped, not queued. Null data, the default argument, is passed
// on as an empty object.
void GS::CustomeEvents(const std::string& name, const Json& data) {
    if (!state_.internetAvail || !hooks_.analyticsEvent) return;
    hooks_.analyticsEvent(name, data.is_null() ? Json::object() : data);
}

void GS::startMaintananceTimer() {
    // Stopping the old countdown first keeps a repeated start from leaving two running.
    maintenanceTimer_.Stop();
    maintenanceTimer_ = StartRoutine(MaintenanceCountdown());
}

void GS::stopMaintananceTimer() {
    if (hooks_.setMaintenanceLabels) hooks_.setMaintenanceLabels("");
    maintenanceTimer_.Stop();
    if (hooks_.closeMaintenanceScreen) hooks_.closeMaintenanceScreen();
}

// The time left is worked out anew from MMSD and the clock on each pass, so a changed MMSD is
// picked up at the next tick and late waits do not add up. Exactly zero left still updates the
// labels; the first negative value opens the screen and ends the routine.
engine::Routine GS::MaintenanceCountdown() {
    for (;;) {
        const auto left = state_.config_.MMSD - Now();
        if (left.count() < 0) {
            if (hooks_.openMaintenanceScreen) hooks_.openMaintenanceScreen();
            co_return;
        }
        if (hooks_.setMaintenanceLabels) {
            hooks_.setMaintenanceLabels("Game under maintenance after : " + FormatClock(left));
        }
        co_await engine::WaitRealtime(1.0);
    }
}

void GS::OnApplicationPause(bool paused) {
    // Saved before the event is raised, because the system may end a paused app without a quit
    // call.
    if (paused) SaveSettings();
    OnAppPause.Raise(paused);
}

void GS::OnApplicationQuit() {
    SaveSettings();
}

void GS::SaveSettings() {
    prefs_.SetInt(prefkey::kSound, state_.isSound ? 1 : 0);
    prefs_.SetInt(prefkey::kVibrate, state_.isVibrate ? 1 : 0);
    prefs_.SetInt(prefkey::kMusic, state_.isMusic ? 1 : 0);
    prefs_.SetInt(prefkey::kNotification, state_.isNotification ? 1 : 0);
    // The card-face choice would otherwise last only until the app closes.
    prefs_.SetInt(prefkey::kCardSelectionIndex, state_.card_selection_index);
    prefs_.Flush();
}

}  // namespace corvanta
