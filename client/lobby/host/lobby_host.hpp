#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "client/model/state/preference_store.hpp"
#include "client/model/state/session_state.hpp"
#include "client/net/protocol/requests.hpp"
#include "engine/core/event.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {

// What the system share sheet is handed.
struct SharePost {
    std::string subject;
    std::string text;
    std::filesystem::path attachment;
    std::string attachmentName;
};

// What the lobby's screens ask of the session and the platform around them. The scene's
// assembly implements it over the session manager, the socket link and the device.
class LobbyHost {
  public:
    virtual ~LobbyHost() = default;

    virtual SessionState& state() = 0;
    virtual PreferenceStore& prefs() = 0;
    virtual const engine::gfx::Pictures& pictures() const = 0;
    // The screen-routing event (`OnOpenUI`).
    virtual engine::Event<std::string>& screenRouting() = 0;

    virtual void Send(const request::Request& request) = 0;
    virtual bool isSocketConnected() const = 0;
    virtual void PlaySFX(std::int32_t id) = 0;
    // A whole number from 0 to bound - 1.
    virtual std::int32_t Draw(std::int32_t bound) = 0;
    virtual void CustomeEvents(const std::string& name) = 0;

    virtual void ShowNotice(const std::string& text, double seconds) = 0;
    virtual void EnablePreloader(double limit, double spinnerAfter) = 0;
    virtual void DisablePreloader() = 0;
    virtual bool isPreloaderShown() const = 0;
    virtual bool isAlertShown() const = 0;

    // Shows a picture reference (address, server path, avatar number, "-1") on the image.
    virtual void LoadPicture(engine::gfx::Image& image, const std::string& reference) = 0;
    // Every avatar picture (`AvatarList`), in their order.
    virtual std::vector<engine::gfx::SpriteRef> AvatarList() const = 0;

    virtual void Share(const SharePost& post) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual void OpenAddress(const std::string& address) = 0;
    // The product name immediately followed by its version.
    virtual std::string ProductNameAndVersion() const = 0;
    virtual std::filesystem::path GameIconPath() const = 0;
    virtual std::string getShareRateUrl() const = 0;  // this app's store page
    virtual std::string getSTORELink() const = 0;     // the maker's developer page
    virtual std::string getGameRuleUrl() const = 0;
    virtual const std::string& shareTxt() const = 0;  // `_shareTxt`
};

}  // namespace corvanta
