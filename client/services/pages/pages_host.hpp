#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "client/model/state/preference_store.hpp"
#include "client/model/state/session_state.hpp"
#include "client/model/text/date_time.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {

// What the web page, more-games, support and rating screens ask of the session, the publisher's
// services, the adverts and the system around them. The scene's assembly implements it.
class PagesHost {
  public:
    virtual ~PagesHost() = default;

    virtual SessionState& state() = 0;
    virtual PreferenceStore& prefs() = 0;
    virtual const engine::gfx::Pictures& pictures() const = 0;
    virtual DateTime Now() const = 0;
    virtual void PlaySFX(std::int32_t id) = 0;
    virtual std::int32_t Draw(std::int32_t bound) = 0;

    // Opens an address with the system (the browser, the store).
    virtual void OpenUrl(const std::string& address) = 0;
    virtual void BannerVisibility(bool visible) = 0;
    virtual void showAd(std::int32_t chance) = 0;
    virtual void showInterstitialAd() = 0;

    virtual void MoreGameClick(const MoreGames& game) = 0;
    virtual void DataFeedbackSendToServer(const nlohmann::json& form,
                                          std::function<void(const Feedbacks*)> sent) = 0;
    virtual std::string serviceToken() const = 0;
    virtual void LoadPicture(engine::gfx::Image& image, const std::string& reference) = 0;
    virtual std::string DirectRateAppUrl() const = 0;

    // Pages packaged with the app, and where they are copied to before they are shown.
    virtual std::filesystem::path packagedPages() const = 0;
    virtual std::filesystem::path dataFolder() const = 0;
};

}  // namespace corvanta
