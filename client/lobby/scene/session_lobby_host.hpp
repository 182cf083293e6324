/*
 * Declares the host through which the lobby's screens reach the session, the pictures and the
 * device without knowing those classes. LobbyScene owns one and hands it by reference to the
 * dashboard, the searching screen and the help pages, so it has to outlive them.
 */
#pragma once

#include <string>

#include "client/lobby/host/lobby_host.hpp"
#include "client/lobby/scene/lobby_settings.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/session/scene/session_scene.hpp"
#include "engine/device/device.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta {

// The lobby's view of the session scene, the pictures and the device.
class SessionLobbyHost final : public LobbyHost {
  public:
    // The scene, graphics and device are kept by reference and must outlive this object; the
    // picture services and settings are taken over by move.
    SessionLobbyHost(SessionScene& scene, engine::gfx::Graphics& graphics, engine::Device& device,
                     PictureServices pictureServices, LobbySettings settings);

    SessionState& state() override;
    PreferenceStore& prefs() override;
    const engine::gfx::Pictures& pictures() const override;
    engine::Event<std::string>& screenRouting() override;
    void Send(const request::Request& request) override;
    bool isSocketConnected() const override;
    void PlaySFX(std::int32_t id) override;
    std::int32_t Draw(std::int32_t bound) override;
    void CustomeEvents(const std::string& name) override;
    void ShowNotice(const std::string& text, double seconds) override;
    void EnablePreloader(double limit, double spinnerAfter) override;
    void DisablePreloader() override;
    bool isPreloaderShown() const override;
    bool isAlertShown() const override;
    void LoadPicture(engine::gfx::Image& image, const std::string& reference) override;
    // Returns a vector by value, so a caller's copy of the list stays as it is while it works
    // through it.
    std::vector<engine::gfx::SpriteRef> AvatarList() const override;
    void Share(const SharePost& post) override;
    void CopyToClipboard(const std::string& text) override;
    void OpenAddress(const std::string& address) override;
    std::string ProductNameAndVersion() const override;
    std::filesystem::path GameIconPath() const override;
    std::string getShareRateUrl() const override;
    std::string getSTORELink() const override;
    std::string getGameRuleUrl() const override;
    // The reference points into settings_ and lasts only as long as this host.
    const std::string& shareTxt() const override { return settings_.shareText; }

  private:
    SessionScene& scene_;
    engine::gfx::Graphics& graphics_;
    engine::Device& device_;
    // Kept because LoadPicture passes it to each loader it creates.
    PictureServices pictureServices_;
    LobbySettings settings_;
};

}  // namespace corvanta
