#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "client/model/state/preference_store.hpp"
#include "client/model/state/session_state.hpp"
#include "client/net/dispatch/dispatcher.hpp"
#include "client/net/link/http_port.hpp"
#include "client/session/flow/session_flow.hpp"
#include "client/session/manager/crop_settings.hpp"
#include "client/session/manager/device_port.hpp"
#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"

namespace engine::gfx {
struct Sprite;
}

namespace corvanta {

// A picture of the renderer; the session only holds and hands them on.
using PictureRef = std::shared_ptr<const engine::gfx::Sprite>;

// Which interstitial a chance in percent asks for, given the draw r (0 to 99) and the profile.
enum class AdChoice { None, Interstitial, InterstitialOnly };
AdChoice ChooseAd(std::int32_t chance, std::int32_t r, bool ad, bool iOnly);

struct GsSettings {
    std::string internetCheckUrl;        // "_internetCheckUrl"
    std::string deviceType = "android";  // "_deviceType"
    std::filesystem::path cacheFolder;   // the app's temporary cache folder
};

// Services of other subsystems that may not exist in a build; an empty one does nothing.
struct GsHooks {
    std::function<void(std::int32_t clip)> playSfx;
    std::function<void(bool interstitialOnly)> showAd;
    std::function<void(const std::string& name, const nlohmann::json& data)> analyticsEvent;
    std::function<void()> afterLogin;  // update check and push token upload
    std::function<void()> hideTutorial;
    std::function<void()> showRatePrompt;
    std::function<void()> fetchMoreGames;
    std::function<void()> fetchSupportConversation;
    // The dashboard's and the table's maintenance labels, each when present.
    std::function<void(const std::string& text)> setMaintenanceLabels;
    std::function<void()> openMaintenanceScreen;
    std::function<void()> closeMaintenanceScreen;
    std::function<void(const nlohmann::json& envelope)> sendData;  // the socket link
    // Every picture of a resource folder ("Avatar/"), in the registry's order.
    std::function<std::vector<PictureRef>(std::string_view folder)> resourceFolder;
    // Writes the picture as a PNG file, replacing it atomically.
    std::function<bool(const PictureRef& picture, const std::filesystem::path& file)> savePng;
};

// The long-lived session object: records, settings, app-wide events, reachability and the
// maintenance countdown; it hosts the server message dispatcher.
class GS : public engine::SingleInstance<GS> {
  public:
    GS(GsSettings settings, PreferenceStore& prefs, DevicePort& device, HttpPort& http,
       std::function<DateTime()> calendarNow, std::uint64_t randomSeed);
    ~GS() override;

    SessionState& state() { return state_; }
    const SessionState& state() const { return state_; }
    PreferenceStore& prefs() { return prefs_; }
    DevicePort& device() { return device_; }
    GsHooks& hooks() { return hooks_; }
    ScreenDirectory& screens() { return screens_; }
    DateTime Now() const { return calendarNow_(); }
    const std::string& deviceType() const { return settings_.deviceType; }

    // Set in the scene: the app icon, written to GameIconPath at start for sharing.
    PictureRef gameIcon;
    std::vector<PictureRef> Temp_pic;    // every picture of "Avatar/", filled at start
    std::vector<PictureRef> emojiList_;  // every picture of "Emoji/", filled at start
    const std::filesystem::path& GameIconPath() const { return gameIconPath_; }
    // False until the icon has been written in full.
    bool gameIconWritten() const { return gameIconWritten_; }

    static CropSettings getCropSettings(bool isCircle) { return MakeCropSettings(isCircle); }

    engine::Event<std::string> OnOpenUI;
    engine::Event<> OnChangeCardSprite;
    engine::Event<nlohmann::json> OnSocketResponse;
    engine::Event<std::string, std::string> OnCardUpDownAction;
    engine::Event<bool> OnAppPause;  // true going to the background, false coming back

    void OpenScreenUI(const std::string& name) { OnOpenUI.Raise(name); }
    void OnReceiveData(const nlohmann::json& message) { OnSocketResponse.Raise(message); }
    void CardUpDownAction(const std::string& card, const std::string& direction) {
        OnCardUpDownAction.Raise(card, direction);
    }
    void onChangeCardSprite() { OnChangeCardSprite.Raise(); }

    void SocketHandler_OnSocketEmit(const std::string& code, const nlohmann::json& data);
    void Send(const request::Request& request) {
        SocketHandler_OnSocketEmit(request.code, request.data);
    }

    void PlaySFX(std::int32_t id);
    void showAd(std::int32_t chance);
    void OnDialogInfo(const std::string& title, const std::string& message,
                      const std::string& button, std::function<void()> callback);
    void CopyToClipboard(const std::string& text) { device_.CopyToClipboard(text); }
    void CustomeEvents(const std::string& name, const nlohmann::json& data = nullptr);
    void startMaintananceTimer();
    void stopMaintananceTimer();
    bool maintenanceTimerRunning() const { return maintenanceTimer_.running(); }

    // Window minimised or focus lost counts as a pause; resuming writes nothing.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // A whole number from 0 to bound - 1.
    std::int32_t Draw(std::int32_t bound);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    class Actions;

    engine::Routine Reachability();
    engine::Routine MaintenanceCountdown();
    void SaveSettings();
    void LoadResourcePictures();
    bool WriteGameIcon();

    GsSettings settings_;
    PreferenceStore& prefs_;
    DevicePort& device_;
    HttpPort& http_;
    std::function<DateTime()> calendarNow_;
    std::mt19937 random_;
    SessionState state_;
    GsHooks hooks_;
    ScreenDirectory screens_;
    std::unique_ptr<Actions> actions_;
    std::unique_ptr<SessionFlow> flow_;
    std::unique_ptr<Dispatcher> dispatcher_;
    engine::SubscriptionId dispatcherSubscription_ = 0;
    engine::RoutineHandle maintenanceTimer_;
    std::filesystem::path gameIconPath_;
    bool gameIconWritten_ = false;
};

}  // namespace corvanta
