#include "client/session/views/session_views.hpp"

#include "client/look/art/names.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/notice_screens.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/screens/login_ui.hpp"
#include "client/session/social/dev_identity.hpp"
#include "client/session/social/social_login_prompt.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/pictures/picture_files.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/input_field.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;
using engine::gfx::Image;
using engine::gfx::Text;

void FullCanvas(engine::Node& node) {
    node.SetSize(engine::kCanvasSize);
}

Image& Fill(engine::Node& parent, const char* name, Color color,
            engine::Vec2 size = engine::kCanvasSize) {
    engine::Node& node = parent.AddChild(name);
    node.SetSize(size);
    Image& image = node.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

void Place(engine::Node& node, float x, float y) {
    node.SetLocalPosition({x, y, 0});
}

// Turns its node a little every frame while it is active.
class Spin : public engine::Component {
  protected:
    void Update() override {
        engine::Vec3 angles = node().localEulerAngles();
        angles.z -= 3;
        node().SetLocalEulerAngles(angles);
    }
};

}  // namespace

SessionViews::SessionViews(SessionScene& scene, engine::gfx::Graphics& graphics)
    : scene_(scene), graphics_(graphics), effects_(graphics.audio()) {
    GS& gs = scene_.gs();
    gs.hooks().playSfx = [this](std::int32_t id) { effects_.Play(id); };
    gs.hooks().resourceFolder = [this](std::string_view folder) {
        return graphics_.pictures().Folder(folder);
    };
    gs.hooks().savePng = [](const PictureRef& picture, const std::filesystem::path& file) {
        return engine::gfx::SavePicturePng(*picture, file);
    };
    gs.gameIcon = graphics_.pictures().Find(art::kAppIconPicture);
    // Under every screen, so the loading overlay never stands on an empty canvas.
    scene_.screens().SetSize(engine::kCanvasSize);
    ui::LobbyBackground(scene_.screens(), graphics_.pictures()).SetAsFirstSibling();
    BuildLogin();
    BuildNotice();
    BuildAlert();
    BuildPreloader();
    BuildPlayPreloader();
    BuildLogOverlay();
    scene_.onMaintenanceCreated = [this](MaintenanceUI& screen) { BuildMaintenance(screen); };
    scene_.onUpdatePromptCreated = [this](DownloadPopup& popup) { BuildUpdatePrompt(popup); };
    scene_.onSignInDialogCreated = [this](DevSignInDialog& dialog) { BuildSignInDialog(dialog); };
    scene_.onSocialPromptCreated = [this](SocialMediaLoginUI& prompt) {
        BuildSocialPrompt(prompt);
    };
}

void SessionViews::BuildLogin() {
    LoginUI& login = scene_.login();
    engine::Node& node = login.node();
    FullCanvas(node);
    const auto& pictures = graphics_.pictures();
    ui::LobbyBackground(node, pictures);
    Text& title = ui::Label(node, "<b>Corvanta Rummy</b>", {900, 90}, 60, ui::kGold);
    Place(title.node(), 0, 200);
    Text& subtitle =
        ui::Label(node, "Sign in to play", {900, 40}, ui::kBodyTextSize, ui::kLightText);
    Place(subtitle.node(), 0, 120);
    struct Choice {
        const char* key;
        const char* caption;
        ui::ButtonStyle style;
    };
    const Choice choices[] = {
        {"guest", "Play as Guest", ui::ButtonStyle::Gold},
        {"facebook", "Facebook", ui::ButtonStyle::Blue},
        {"google", "Google", ui::ButtonStyle::Red},
    };
    float y = 20;
    for (const Choice& choice : choices) {
        engine::gfx::Button& button =
            ui::TextButton(node, pictures, choice.caption, {420, 72}, choice.style);
        Place(button.node(), 0, y);
        button.node().SetName(choice.key);
        const std::string key = choice.key;
        button.onClick().AddListener([&login, key] { login.OnUIBtnCLick(key); });
        y -= 96;
    }
    Text& note = ui::Label(node, "Facebook and Google use the development sign-in on this build.",
                           {900, 36}, ui::kMinTextSize, ui::kLightText);
    Place(note.node(), 0, -300);
}

void SessionViews::BuildPreloader() {
    Preloader& preloader = scene_.preloader();
    engine::Node& node = preloader.node();
    FullCanvas(node);
    Image& backdrop = Fill(node, "Backdrop", Color::Rgb(0x000000, 3));
    Image& spinner = ui::Picture(node, graphics_.pictures(), "Ui/spinner", {72, 72});
    spinner.node().AddComponent<Spin>();
    Place(spinner.node(), 0, 40);
    Text& text = ui::Label(node, "", {1000, 50}, ui::kBodyTextSize, ui::kLightText);
    Place(text.node(), 0, -40);
    preloader.onChanged = [&preloader, &backdrop, &spinner, &text] {
        backdrop.SetColor(Color::Rgb(0x000000).WithAlpha(preloader.backdropAlpha()));
        spinner.node().SetActive(preloader.spinnerShown());
        text.SetText(preloader.text());
    };
    preloader.onChanged();
}

void SessionViews::BuildPlayPreloader() {
    PlayPreloader& indicator = scene_.playPreloader();
    engine::Node& node = indicator.node();
    node.SetSize({96, 96});
    Image& spinner = ui::Picture(node, graphics_.pictures(), "Ui/spinner", {64, 64});
    spinner.node().AddComponent<Spin>();
    indicator.onChanged = [&indicator, &spinner] {
        spinner.node().SetActive(indicator.spinnerShown());
    };
    indicator.onChanged();
}

void SessionViews::BuildAlert() {
    AlertUI& alert = scene_.alert();
    engine::Node& node = alert.node();
    FullCanvas(node);
    auto& group = node.AddComponent<engine::gfx::CanvasGroup>();
    const auto& pictures = graphics_.pictures();
    const engine::Vec2 size{640, 360};
    ui::PopupParts parts = ui::Popup(node, pictures, "ALERT", size);
    parts.close.onClick().AddListener([&alert] { alert.OnAlertBtnClick("close"); });
    Text* title = parts.panel.GetComponentInChildren<Text>();
    Text& message = ui::Label(parts.panel, "", {560, 150}, ui::kBodyTextSize);
    Place(message.node(), 0, 10);
    engine::gfx::Button& ok = ui::TextButton(parts.panel, pictures, "OK", {200, 64});
    Place(ok.node(), 0, -120);
    engine::gfx::Button& yes = ui::TextButton(parts.panel, pictures, "YES", {200, 64});
    Place(yes.node(), -120, -120);
    engine::gfx::Button& no =
        ui::TextButton(parts.panel, pictures, "NO", {200, 64}, ui::ButtonStyle::Red);
    Place(no.node(), 120, -120);
    ok.onClick().AddListener([&alert] { alert.OnAlertBtnClick("close"); });
    no.onClick().AddListener([&alert] { alert.OnAlertBtnClick("close"); });
    yes.onClick().AddListener([&alert] {
        const auto actions = alert.confirmActions();
        if (alert.panel() == AlertUI::Panel::Delete) alert.OnAlertBtnClick("delete");
        for (const auto& key : actions) alert.OnAlertBtnClick(key);
    });
    alert.onChanged = [&alert, &group, title, &message, &ok, &yes, &no] {
        group.SetAlpha(alert.alpha());
        const bool confirm =
            alert.panel() == AlertUI::Panel::Confirm || alert.panel() == AlertUI::Panel::Delete;
        if (title) {
            title->SetText(alert.panel() == AlertUI::Panel::Delete ? "DELETE ACCOUNT"
                                                                   : alert.title());
        }
        message.SetText(alert.panel() == AlertUI::Panel::Delete
                            ? "Are you sure?\nYour account and chips will be deleted."
                            : alert.message());
        ok.node().SetActive(!confirm);
        yes.node().SetActive(confirm);
        no.node().SetActive(confirm);
    };
    alert.onChanged();
}

void SessionViews::BuildNotice() {
    SMALL_ALERT& notice = scene_.notice();
    engine::Node& node = notice.node();
    node.SetSize({900, 64});
    Place(node, 0, -290);
    Fill(node, "Strip", Color::Rgb(0x101820, 230), {900, 64});
    Text& text = ui::Label(node, "", {860, 56}, ui::kBodyTextSize, ui::kLightText);
    notice.onChanged = [&notice, &text] { text.SetText(notice.text()); };
}

void SessionViews::BuildLogOverlay() {
    engine::Node& node = scene_.screens().parent()->AddChild("LogOverlay");
    node.SetSize({1240, 220});
    Place(node, 0, 240);
    Fill(node, "Shade", Color::Rgb(0x000000, 170), {1240, 220});
    Text& lines = ui::Label(node, "", {1220, 210}, ui::kMinTextSize, ui::kLightText,
                            engine::gfx::HAlign::Left);
    engine::gfx::TextStyle style = lines.style();
    style.wrap = false;
    style.vertical = engine::gfx::VAlign::Top;
    lines.SetStyle(style);
    node.AddComponent<engine::gfx::CanvasGroup>().SetBlocksRaycasts(false);
    node.SetActive(false);
    scene_.onLogOverlayChanged = [this, &node, &lines] {
        node.SetActive(scene_.logOverlayShown());
        std::string text;
        for (const auto& line : scene_.logLines()) {
            // Indented JSON shows as one line here.
            std::string shown;
            bool lineStart = false;
            for (char c : line) {
                if (c == '\n') {
                    lineStart = true;
                } else if (!(lineStart && c == ' ')) {
                    lineStart = false;
                    shown += c;
                }
            }
            if (shown.size() > 110) shown = shown.substr(0, 107) + "...";
            text += shown + "\n";
        }
        lines.SetText(text);
    };
}

void SessionViews::BuildMaintenance(MaintenanceUI& screen) {
    engine::Node& node = screen.node();
    FullCanvas(node);
    const auto& pictures = graphics_.pictures();
    ui::Backdrop(node);
    ui::Panel(node, pictures, {760, 400});
    Text& heading = ui::Label(node, "<b>MAINTENANCE</b>", {700, 60}, ui::kTitleTextSize);
    Place(heading.node(), 0, 130);
    Text& message = ui::Label(node, "", {680, 120}, ui::kBodyTextSize);
    Place(message.node(), 0, 30);
    Text& time = ui::Label(node, "", {680, 70}, 48, Color::Rgb(0xb8322a));
    Place(time.node(), 0, -90);
    screen.onChanged = [&screen, &message, &time] {
        message.SetText(screen.msgTxt());
        time.SetText(screen.timeTxt());
    };
}

void SessionViews::BuildUpdatePrompt(DownloadPopup& popup) {
    engine::Node& node = popup.node();
    FullCanvas(node);
    auto& group = node.AddComponent<engine::gfx::CanvasGroup>();
    const auto& pictures = graphics_.pictures();
    ui::Backdrop(node);
    ui::Panel(node, pictures, {800, 420});
    Text& heading = ui::Label(node, "<b>UPDATE AVAILABLE</b>", {740, 60}, ui::kTitleTextSize);
    Place(heading.node(), 0, 150);
    Text& message = ui::Label(node, DownloadPopup::kMessage, {720, 200}, ui::kBodyTextSize);
    Place(message.node(), 0, 20);
    engine::gfx::Button& update =
        ui::TextButton(node, pictures, "UPDATE", {260, 70}, ui::ButtonStyle::Gold);
    Place(update.node(), 0, -140);
    update.onClick().AddListener([&popup] { popup.OnUpdateApp(); });
    popup.onChanged = [&popup, &group] { group.SetAlpha(popup.alpha()); };
}

namespace {

// A labelled text entry box.
engine::gfx::InputField& Entry(engine::Node& parent, const char* placeholder, float y) {
    engine::Node& box = parent.AddChild(placeholder);
    box.SetSize({480, 56});
    Place(box, 60, y);
    box.AddComponent<Image>().SetColor(Color::Rgb(0xffffff));
    Text& text =
        ui::Label(box, "", {460, 50}, ui::kBodyTextSize, ui::kPanelText, engine::gfx::HAlign::Left);
    Text& hint = ui::Label(box, placeholder, {460, 50}, ui::kBodyTextSize, Color::Rgb(0x8a8f98),
                           engine::gfx::HAlign::Left);
    return box.AddComponent<engine::gfx::InputField>(&text, &hint);
}

}  // namespace

void SessionViews::BuildSignInDialog(DevSignInDialog& dialog) {
    engine::Node& node = dialog.node();
    FullCanvas(node);
    const auto& pictures = graphics_.pictures();
    ui::PopupParts parts = ui::Popup(node, pictures, dialog.title(), {760, 440});
    parts.close.onClick().AddListener([&dialog] { dialog.Cancel(); });
    Text& note = ui::Label(parts.panel,
                           "This build signs in with a development account, not the real service.",
                           {680, 56}, ui::kMinTextSize);
    Place(note.node(), 0, 120);
    Text& nameLabel = ui::Label(parts.panel, "Name", {140, 56}, ui::kBodyTextSize, ui::kPanelText,
                                engine::gfx::HAlign::Left);
    Place(nameLabel.node(), -260, 50);
    Text& mailLabel = ui::Label(parts.panel, "E-mail", {140, 56}, ui::kBodyTextSize, ui::kPanelText,
                                engine::gfx::HAlign::Left);
    Place(mailLabel.node(), -260, -20);
    engine::gfx::InputField& name = Entry(parts.panel, "Display name", 50);
    engine::gfx::InputField& email = Entry(parts.panel, "name@example.com", -20);
    engine::gfx::Button& signIn = ui::TextButton(parts.panel, pictures, "SIGN IN", {220, 64});
    Place(signIn.node(), -130, -140);
    engine::gfx::Button& cancel =
        ui::TextButton(parts.panel, pictures, "CANCEL", {220, 64}, ui::ButtonStyle::Red);
    Place(cancel.node(), 130, -140);
    signIn.onClick().AddListener(
        [&dialog, &name, &email] { dialog.Submit(name.text(), email.text()); });
    cancel.onClick().AddListener([&dialog] { dialog.Cancel(); });
}

void SessionViews::BuildSocialPrompt(SocialMediaLoginUI& prompt) {
    engine::Node& node = prompt.node();
    FullCanvas(node);
    auto& group = node.AddComponent<engine::gfx::CanvasGroup>();
    const auto& pictures = graphics_.pictures();
    ui::PopupParts parts = ui::Popup(node, pictures, "SAVE YOUR PROGRESS", {700, 400});
    prompt.popup = &parts.panel;
    parts.close.onClick().AddListener([&prompt] { prompt.OnBtnClick("close"); });
    Text& text = ui::Label(parts.panel, "Sign in to keep your chips on every device.", {620, 60});
    Place(text.node(), 0, 70);
    engine::gfx::Button& facebook =
        ui::TextButton(parts.panel, pictures, "Facebook", {260, 64}, ui::ButtonStyle::Blue);
    Place(facebook.node(), -145, -60);
    engine::gfx::Button& google =
        ui::TextButton(parts.panel, pictures, "Google", {260, 64}, ui::ButtonStyle::Red);
    Place(google.node(), 145, -60);
    facebook.onClick().AddListener([&prompt] { prompt.OnBtnClick("facebook"); });
    google.onClick().AddListener([&prompt] { prompt.OnBtnClick("google"); });
    prompt.onChanged = [&prompt, &group] { group.SetAlpha(prompt.alpha()); };
}

}  // namespace corvanta
