/*
 * Builds a settings panel once, then opens and closes it by moving, fading and scaling the same
 * nodes. Awake must run before the panel is opened or queried, since it fills the node pointers.
 * InitSetting is the way in: it fits the rows to the session, then runs OpenScreen(true). Buttons
 * pass a key to OnSettingBtnClick, which changes the shared SessionState or calls the host, and
 * LateUpdate copies the four flags back onto the switches.
 */
#include "client/services/settings/setting_ui.hpp"

#include "client/look/ui/blocks.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {
namespace {

namespace ui = corvanta::ui;
using engine::gfx::Color;
using engine::gfx::Text;

constexpr engine::Vec2 kPanel{860, 640};
// Right of the centre, where an open panel rests at x 0. Opening slides in from here; closing
// leaves to the left, and the panel is put back here afterwards.
constexpr engine::Vec3 kHidden{1250, 0, 0};  // the panel's place while closed

void Place(engine::Node& node, float x, float y) {
    node.SetLocalPosition({x, y, 0});
}

// Ties a button to OnSettingBtnClick through its key, which is also the node's name. The listener
// copies the key, as the argument may be a temporary gone before the click; the screen is held by
// reference and must outlive the button's clicks.
engine::gfx::Button& KeyButton(engine::Node& parent, const engine::gfx::Pictures& pictures,
                               SettingUI& screen, const std::string& key,
                               const std::string& caption, engine::Vec2 size, ui::ButtonStyle style,
                               float x, float y) {
    engine::gfx::Button& button = ui::TextButton(parent, pictures, caption, size, style);
    button.node().SetName(key);
    Place(button.node(), x, y);
    button.onClick().AddListener([&screen, key] { screen.OnSettingBtnClick(key); });
    return button;
}

}  // namespace

SettingUI::SettingUI(SettingsHost& host) : host_(host) {}

void SettingUI::Awake() {
    const auto& pictures = host_.pictures();
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    UI_ = &root.AddChild("UI");
    UI_->SetSize(engine::kCanvasSize);
    // The group sits on the parent of both backdrop and pop-up, so the two fade together while
    // only the pop-up slides.
    UI_->AddComponent<engine::gfx::CanvasGroup>().SetAlpha(0);
    ui::Backdrop(*UI_);
    popup_ = &UI_->AddChild("popup");
    popup_->SetSize(kPanel);
    engine::Node& panel = ui::Panel(*popup_, pictures, kPanel);
    ui::Title(panel, "SETTINGS", kPanel.x, kPanel.y);
    engine::gfx::Button& close = ui::CloseButton(panel, pictures, kPanel);
    close.node().SetName("close");
    close.onClick().AddListener([this] { OnSettingBtnClick("close"); });
    // The panel stays for the next opening, shrunk flat while closed.
    popup_->AddComponent<engine::gfx::BackCloser>([this] { OnSettingBtnClick("close"); });
    BuildSwitches(panel);
    BuildAccountRows(panel);
    BuildFooter(panel);
    popup_->SetLocalPosition(kHidden);
    // Zero width hides the whole tree without deactivating any node; OpenScreen sets the scale
    // back to 1.
    root.SetLocalScale({0, 1, 1});
}

void SettingUI::BuildSwitches(engine::Node& panel) {
    soundOnOff_ = Switch(panel, "sound", "Sound", -200, 190);
    musicOnOff_ = Switch(panel, "music", "Music", 200, 190);
    vibrateOnOff_ = Switch(panel, "vibration", "Vibration", -200, 115);
    notificationOnOff_ = Switch(panel, "notification", "Notifications", 200, 115);
}

// Puts two buttons on the same spot, red OFF as element 0 and green ON as element 1, the order
// ShowPair relies on. Both carry the same key, so pressing whichever is visible flips the flag.
SettingUI::Pair SettingUI::Switch(engine::Node& panel, const std::string& key,
                                  const std::string& caption, float x, float y) {
    const auto& pictures = host_.pictures();
    engine::Node& row = panel.AddChild(key);
    Place(row, x, y);
    row.SetSize({380, 60});
    Text& label = ui::Label(row, caption, {220, 56}, 26, ui::kPanelText, engine::gfx::HAlign::Left);
    Place(label.node(), -70, 0);
    Pair pair{};
    const char* captions[] = {"OFF", "ON"};
    const ui::ButtonStyle styles[] = {ui::ButtonStyle::Red, ui::ButtonStyle::Green};
    for (std::size_t i = 0; i < 2; ++i) {
        engine::gfx::Button& button =
            KeyButton(row, pictures, *this, key, captions[i], {120, 52}, styles[i], 120, 0);
        pair[i] = &button.node();
    }
    return pair;
}

// The indexes filled here are what InitSetting switches by: row 0 for the account buttons, 1 and 2
// for the guest texts, option 0 for Facebook and 1 for Google.
void SettingUI::BuildAccountRows(engine::Node& panel) {
    const auto& pictures = host_.pictures();
    engine::Node& account = panel.AddChild("AccountRow");
    Place(account, 0, 25);
    account.SetSize({780, 70});
    ui::Label(account, "Account", {160, 56}, 26, ui::kPanelText, engine::gfx::HAlign::Left)
        .node()
        .SetLocalPosition({-300, 0, 0});
    accountLoginOption_[0] = &KeyButton(account, pictures, *this, "facebook", "Facebook", {190, 60},
                                        ui::ButtonStyle::Blue, -95, 0)
                                  .node();
    accountLoginOption_[1] = &KeyButton(account, pictures, *this, "google", "Google", {190, 60},
                                        ui::ButtonStyle::Red, 105, 0)
                                  .node();
    KeyButton(account, pictures, *this, "logout", "LOG OUT", {170, 60}, ui::ButtonStyle::Gold, 295,
              0);
    accountLoginRow_[0] = &account;

    engine::Node& guest = panel.AddChild("GuestRow");
    Place(guest, 0, -40);
    guest.SetSize({780, 40});
    ui::Label(guest, "You are playing as a guest.", {760, 36}, ui::kBodyTextSize,
              Color::Rgb(0x8a5a00));
    accountLoginRow_[1] = &guest;
    engine::Node& link = panel.AddChild("LinkRow");
    Place(link, 0, -78);
    link.SetSize({780, 40});
    ui::Label(link, "Sign in with Facebook or Google to keep your chips on every device.",
              {780, 36}, ui::kMinTextSize, ui::kPanelText);
    accountLoginRow_[2] = &link;
}

void SettingUI::BuildFooter(engine::Node& panel) {
    const auto& pictures = host_.pictures();
    // One holder for the buttons and the version, so InitSetting can shift them all by moving a
    // single node.
    footer_ = &panel.AddChild("Footer");
    footer_->SetSize(kPanel);
    engine::Node& footer = *footer_;
    KeyButton(footer, pictures, *this, "privacy", "PRIVACY", {200, 60}, ui::ButtonStyle::Blue, -300,
              -170);
    KeyButton(footer, pictures, *this, "chat", "SUPPORT CHAT", {250, 60}, ui::ButtonStyle::Green,
              -50, -170);
    KeyButton(footer, pictures, *this, "delete", "DELETE ACCOUNT", {300, 60}, ui::ButtonStyle::Red,
              240, -170);
    versionTxt_ = &ui::Label(footer, "Version " + host_.appVersion(), {400, 36}, ui::kMinTextSize,
                             Color::Rgb(0x6b7280));
    Place(versionTxt_->node(), 0, -255);
}

float SettingUI::alpha() const {
    return UI_->GetComponent<engine::gfx::CanvasGroup>()->alpha();
}

void SettingUI::InitSetting() {
    const SessionState& state = host_.state();
    const bool atTable = state.currentState == UIState::Play;
    // All rows go off first, because the panel is reused and may still show those of an earlier
    // session.
    for (engine::Node* row : accountLoginRow_) row->SetActive(false);
    if (!atTable) {
        accountLoginRow_[0]->SetActive(true);
        if (state.game_session == GameSession::guest) {
            accountLoginRow_[1]->SetActive(true);
            accountLoginRow_[2]->SetActive(true);
        }
    }
    // The lower buttons close up under whichever rows show.
    const bool guestRows = accountLoginRow_[1]->activeSelf();
    // The buttons sit at y -170 inside the footer. A guest sees them there, a signed-in player 60
    // higher at -110, and at a table the raise of 60 + 95 = 155 puts them at -15.
    footer_->SetLocalPosition(
        {0, atTable ? kFooterRaise : (guestRows ? 0.0f : kGuestRowsHeight), 0});
    accountLoginOption_[0]->SetActive(state.game_session != GameSession::facebook);
    accountLoginOption_[1]->SetActive(state.game_session != GameSession::google);
    // Google takes Facebook's place when that one is not offered.
    const float googleX = accountLoginOption_[0]->activeSelf() ? 105.0f : -95.0f;
    // Written on every opening, so a Google button moved to -95 in a Facebook session returns to
    // 105 in a later one.
    accountLoginOption_[1]->SetLocalPosition({googleX, 0, 0});
    // Over whichever main screen opened it: they are all made beside it, some after it.
    node().SetAsLastSibling();
    node().SetLocalScale({1, 1, 1});
    OpenScreen(true);
    if (atTable) host_.BannerVisibility(false);
}

// Opening restores the scales at once and then animates. Closing animates first and cleans up when
// the 0.4 second fade completes, since zero width any earlier would hide the movement.
void SettingUI::OpenScreen(bool open) {
    host_.PlaySFX(0);
    engine::Node& ui = *UI_;
    if (open) {
        closing_ = false;
        popup_->SetLocalScale({1, 1, 1});
        node().SetLocalScale({1, 1, 1});
        ui.GetComponent<engine::gfx::CanvasGroup>()->SetAlpha(0);
        engine::Tween::Fade(ui, 1, 0.3);
        engine::Tween::MoveLocal(*popup_, {0, 0, 0}, 0.4);
        return;
    }
    // A second close during the animation stops here; its own completion would otherwise ask for
    // the banner or advert again.
    if (closing_) return;
    closing_ = true;
    const engine::Vec3 at = popup_->position();
    engine::Tween::Move(*popup_, {-300 * engine::kCanvasUnitsPerWorldUnit, at.y, at.z}, 0.3)
        .SetEase(engine::Ease::InExpo);
    engine::Tween::Fade(ui, 0, 0.4).OnComplete([this] {
        // The state is read when the fade ends, not when closing began, so a change of screen in
        // between decides between banner and advert. With isGoingtoDelete_ set, both are skipped.
        if (!isGoingtoDelete_) {
            if (host_.state().currentState == UIState::Play) {
                host_.BannerVisibility(true);
            } else {
                host_.showAd(host_.state().myProfile.adsPanel.settings);
            }
        }
        popup_->SetLocalScale({0, 1, 1});
        node().SetLocalScale({0, 1, 1});
        // The slide left the panel on the left; without this the next opening would enter from
        // that side.
        popup_->SetLocalPosition(kHidden);
        closing_ = false;
    });
}

void SettingUI::OnSettingBtnClick(const std::string& key) {
    host_.PlaySFX(0);
    SessionState& state = host_.state();
    if (key == "sound") {
        state.isSound = !state.isSound;
    } else if (key == "vibration") {
        state.isVibrate = !state.isVibrate;
    } else if (key == "music") {
        state.isMusic = !state.isMusic;
    } else if (key == "notification") {
        state.isNotification = !state.isNotification;
        // The flag is flipped first, so the request carries the new value. The other three
        // switches change the session state alone.
        host_.Send(request::NotificationSetting(state.isNotification));
    } else if (key == "facebook" || key == "google" || key == "apple") {
        OpenScreen(false);
        host_.OnLoginButton(key);
    } else if (key == "logout") {
        OpenScreen(false);
        host_.ShowLoginUI();
    } else if (key == "delete") {
        // Set before closing, because the fade's completion reads it.
        isGoingtoDelete_ = true;
        host_.OpenDeleteAlert();
        OpenScreen(false);
    } else if (key == "privacy") {
        // The page goes under the settings' own parent, which must exist, and the settings stay
        // open.
        host_.OpenWebPage(*node().parent(), "Privacy Policy", host_.privacyPolicyUrl());
    } else if (key == "chat") {
        host_.OpenFeedback(*node().parent());
    } else if (key == "close") {
        OpenScreen(false);
    }
}

void SettingUI::ShowPair(const Pair& pair, bool on) {
    pair[0]->SetActive(!on);
    pair[1]->SetActive(on);
}

// Reading the flags each frame also shows changes made to SessionState by something other than a
// click.
void SettingUI::LateUpdate() {
    const SessionState& state = host_.state();
    ShowPair(soundOnOff_, state.isSound);
    ShowPair(vibrateOnOff_, state.isVibrate);
    ShowPair(musicOnOff_, state.isMusic);
    ShowPair(notificationOnOff_, state.isNotification);
}

// An unknown key leaves the pointer null and gives false. Both buttons are checked, so a pair with
// ON and OFF active together does not count as on.
bool SettingUI::switchShowsOn(const std::string& key) const {
    const Pair* pair = key == "sound"          ? &soundOnOff_
                       : key == "vibration"    ? &vibrateOnOff_
                       : key == "music"        ? &musicOnOff_
                       : key == "notification" ? &notificationOnOff_
                                               : nullptr;
    return pair && (*pair)[1]->activeSelf() && !(*pair)[0]->activeSelf();
}

}  // namespace corvanta
