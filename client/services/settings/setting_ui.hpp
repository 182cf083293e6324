#pragma once

#include <array>
#include <string>

#include "client/services/settings/settings_host.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

// The settings pop-up: sound, vibration, music and notification switches, the account rows,
// the version, and the ways to the privacy policy and the support chat. It lives for the whole
// run, hidden at scale (0, 1, 1) with its group's alpha 0 while closed.
class SettingUI : public engine::SingleInstance<SettingUI> {
  public:
    explicit SettingUI(SettingsHost& host);

    void InitSetting();
    void OnSettingBtnClick(const std::string& key);
    void OpenScreen(bool open);

    float alpha() const;  // of `_UI`: 0 while closed
    bool isGoingtoDelete() const { return isGoingtoDelete_; }
    bool rowShown(std::size_t row) const { return accountLoginRow_[row]->activeSelf(); }
    bool facebookOptionShown() const { return accountLoginOption_[0]->activeSelf(); }
    bool googleOptionShown() const { return accountLoginOption_[1]->activeSelf(); }
    // Element 1 of a switch's pair shows while its flag is on.
    bool switchShowsOn(const std::string& key) const;
    const std::string& versionTxt() const { return versionTxt_->text(); }
    engine::Node& popup() const { return *popup_; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    using Pair = std::array<engine::Node*, 2>;

    void BuildSwitches(engine::Node& panel);
    void BuildAccountRows(engine::Node& panel);
    void BuildFooter(engine::Node& panel);
    Pair Switch(engine::Node& panel, const std::string& key, const std::string& caption, float x,
                float y);
    static void ShowPair(const Pair& pair, bool on);

    SettingsHost& host_;
    engine::Node* UI_ = nullptr;  // `_UI`
    engine::Node* popup_ = nullptr;
    Pair soundOnOff_{}, vibrateOnOff_{}, musicOnOff_{}, notificationOnOff_{};
    std::array<engine::Node*, 3> accountLoginRow_{};
    std::array<engine::Node*, 2> accountLoginOption_{};
    engine::gfx::Text* versionTxt_ = nullptr;
    engine::Node* footer_ = nullptr;  // the lower buttons and the version
    static constexpr float kGuestRowsHeight = 60;
    // At a table no account row shows: the buttons move up into its place as well.
    static constexpr float kFooterRaise = kGuestRowsHeight + 95;
    bool isGoingtoDelete_ = false;
    bool closing_ = false;
};

}  // namespace corvanta
