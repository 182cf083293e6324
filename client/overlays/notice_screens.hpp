#pragma once

#include <functional>
#include <string>

#include "client/model/records/config.hpp"
#include "client/model/text/date_time.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// The maintenance screen: covers every screen and counts down to the end of maintenance.
class MaintenanceUI : public engine::SingleInstance<MaintenanceUI> {
  public:
    // The message and the end time are read from the session's configuration.
    MaintenanceUI(const Config& config, std::function<DateTime()> now);

    const std::string& msgTxt() const { return msgTxt_; }
    const std::string& timeTxt() const { return timeTxt_; }
    std::function<void()> onChanged;

  protected:
    void Start() override;

  private:
    engine::Routine Countdown();

    const Config& config_;
    std::function<DateTime()> now_;
    std::string msgTxt_;
    std::string timeTxt_;
};

// The update prompt of an outdated build; it has no close button, only the store.
class DownloadPopup : public engine::SingleInstance<DownloadPopup> {
  public:
    static constexpr const char* kMessage =
        "We are aware of issues for players who are running with the old version, we have "
        "updated all those issues and improved playing features. \n Please upgrade to the new "
        "version to enjoy crash-free experiences.";

    const std::string& msgText() const { return msgText_; }
    float alpha() const { return alpha_; }
    void OnUpdateApp();
    void onClose();
    std::function<void()> onChanged;
    // Opens the store page of this app.
    std::function<void()> openStore;

  protected:
    void Start() override;

  private:
    std::string msgText_;
    float alpha_ = 0;
    bool closing_ = false;
};

}  // namespace corvanta
