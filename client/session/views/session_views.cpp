/*
 * Puts widgets on the session's screens and ties them to the scene. The constructor installs the
 * session manager's hooks for sound and pictures, builds the screens that already exist, and
 * leaves callbacks for those created later. Clicks travel from the buttons to the screen objects,
 * and change callbacks carry the state of the log overlay and the social prompt back to their
 * widgets. Many of these closures hold this object, a screen or a node by reference, so those must
 * live for as long as the closures can be called.
 */
#include "client/session/views/session_views.hpp"

#include "client/look/art/names.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/look/ui/placement.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/notice_screens.hpp"
#include "client/overlays/preloader.hpp"
#include "client/overlays/views/overlay_views.hpp"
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

}  // namespace

SessionViews::SessionViews(SessionScene& scene, engine::gfx::Graphics& graphics)
    : scene_(scene), graphics_(graphics), effects_(graphics.audio()) {
    GS& gs = scene_.gs();
    gs.hooks().playSfx = [this](std::int32_t id) { effects_.Play(id); };
    gs.hooks().resourceFolder = [this](std::string_view folder) {
        return graphics_.pictures().Folder(folder);
    };
    // Dereferences the picture without a check, so callers must pass a non-null one.
    gs.hooks().savePng = [](const PictureRef& picture, const std::filesystem::path& file) {
        return engine::gfx::SavePicturePng(*picture, file);
    };
    gs.gameIcon = graphics_.pictures().Find(art::kAppIconPicture);
    // Under every screen, so the loading overlay never stands on an empty canvas.
    scene_.screens().SetSize(engine::kCanvasSize);
    ui::LobbyBackground(scene_.screens(), graphics_.pictures()).SetAsFirstSibling();
    BuildLogin();
    const engine::gfx::Pictures& pictures = graphics_.pictures();
    // Passes a function rather than a value: the notice can ask at any later time whether the
    // player is on the Play screen, and gets the state of that moment.
    overlay_views::BuildNotice(scene_.notice(), [&state = scene_.gs().state()] {
        return state.currentState == UIState::Play;
    });
    overlay_views::BuildAlert(scene_.alert(), pictures);
    overlay_views::BuildPreloader(scene_.preloader(), pictures);
    overlay_views::BuildPlayPreloader(scene_.playPreloader(), pictures);
    BuildLogOverlay();
    // This screen and the three below do not exist yet. Each callback receives the new screen on
    // creation and dresses it then, so it has to be set before the scene creates one.
    scene_.onMaintenanceCreated = [this](MaintenanceUI& screen) {
        overlay_views::BuildMaintenance(screen, graphics_.pictures());
    };
    scene_.onUpdatePromptCreated = [this](DownloadPopup& popup) {
        overlay_views::BuildUpdatePrompt(popup, graphics_.pictures());
    };
    scene_.onSignInDialogCreated = [this](DevSignInDialog& dialog) { BuildSignInDialog(dialog); };
    scene_.onSocialPromptCreated = [this](SocialMediaLoginUI& prompt) {
        BuildSocialPrompt(prompt);
    };
}

void SessionViews::BuildLogin() {
    LoginUI& login = scene_.login();
    engine::Node& node = login.node();
    ui::FullCanvas(node);
    const auto& pictures = graphics_.pictures();
    ui::LobbyBackground(node, pictures);
    Text& title = ui::Label(node, "<b>Corvanta Rummy</b>", {900, 90}, 60, ui::kGold);
    ui::Place(title.node(), 0, 200);
    Text& subtitle =
        ui::Label(node, "Sign in to play", {900, 40}, ui::kBodyTextSize, ui::kLightText);
    ui::Place(subtitle.node(), 0, 120);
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
    // Each button sits 96 lower than the one before, at 20, -76 and -172. With a height of 72 that
    // leaves a gap of 24, and the column ends well above the note at -300.
    float y = 20;
    for (const Choice& choice : choices) {
        engine::gfx::Button& button =
            ui::TextButton(node, pictures, choice.caption, {420, 72}, choice.style);
        ui::Place(button.node(), 0, y);
        button.node().SetName(choice.key);
        // Copied into the listener, because the loop variable and the array are gone by the time a
        // click arrives. The login screen is held by reference and belongs to the scene.
        const std::string key = choice.key;
        button.onClick().AddListener([&login, key] { login.OnUIBtnCLick(key); });
        y -= 96;
    }
    Text& note = ui::Label(node, "Facebook and Google use the development sign-in on this build.",
                           {900, 36}, ui::kMinTextSize, ui::kLightText);
    ui::Place(note.node(), 0, -300);
}

// Hangs the overlay on the parent of the screens node, as a sibling of that node, so the parent
// must exist by now. It starts hidden and empty, and the callback at the end does all later
// updates.
void SessionViews::BuildLogOverlay() {
    engine::Node& node = scene_.screens().parent()->AddChild("LogOverlay");
    node.SetSize({1240, 220});
    ui::Place(node, 0, 240);
    ui::Fill(node, "Shade", Color::Rgb(0x000000, 170), {1240, 220});
    Text& lines = ui::Label(node, "", {1220, 210}, ui::kMinTextSize, ui::kLightText,
                            engine::gfx::HAlign::Left);
    engine::gfx::TextStyle style = lines.style();
    // Without wrapping, each log entry keeps to one row; the length limit below does the
    // shortening instead.
    style.wrap = false;
    style.vertical = engine::gfx::VAlign::Top;
    lines.SetStyle(style);
    // The overlay covers a wide strip of the canvas, so it must let clicks through to the screens
    // under it.
    node.AddComponent<engine::gfx::CanvasGroup>().SetBlocksRaycasts(false);
    node.SetActive(false);
    // Rebuilds the whole text from the scene's lines at each change, so nothing from the previous
    // text has to be tracked.
    scene_.onLogOverlayChanged = [this, &node, &lines] {
        node.SetActive(scene_.logOverlayShown());
        std::string text;
        for (const auto& line : scene_.logLines()) {
            // Indented JSON shows as one line here.
            std::string shown;
            // Set by a line break and cleared by the first character that is not a space, so only
            // indentation is dropped. An object with "a": 1 on its own indented line comes out as
            // {"a": 1}, with the space after the colon kept. Spaces at the very start of an entry
            // stay too, as the flag begins false.
            bool lineStart = false;
            for (char c : line) {
                if (c == '\n') {
                    lineStart = true;
                } else if (!(lineStart && c == ' ')) {
                    lineStart = false;
                    shown += c;
                }
            }
            // An entry of 110 characters stays whole; one of 111 becomes 107 plus three dots,
            // which is 110 again.
            if (shown.size() > 110) shown = shown.substr(0, 107) + "...";
            text += shown + "\n";
        }
        lines.SetText(text);
    };
}

namespace {

// A labelled text entry box.
engine::gfx::InputField& Entry(engine::Node& parent, const char* placeholder, float y) {
    // The placeholder serves both as the node's name and as the grey hint. The text and hint
    // labels have to be made first, because the input field takes pointers to them.
    engine::Node& box = parent.AddChild(placeholder);
    box.SetSize({480, 56});
    ui::Place(box, 60, y);
    box.AddComponent<Image>().SetColor(Color::Rgb(0xffffff));
    Text& text =
        ui::Label(box, "", {460, 50}, ui::kBodyTextSize, ui::kPanelText, engine::gfx::HAlign::Left);
    Text& hint = ui::Label(box, placeholder, {460, 50}, ui::kBodyTextSize, Color::Rgb(0x8a8f98),
                           engine::gfx::HAlign::Left);
    return box.AddComponent<engine::gfx::InputField>(&text, &hint);
}

}  // namespace

// Positions are relative to the popup's panel. The two labels use the same heights as their entry
// boxes, 50 and -20, so a row moves correctly only if both numbers change. The close button and
// CANCEL end in the same call.
void SessionViews::BuildSignInDialog(DevSignInDialog& dialog) {
    engine::Node& node = dialog.node();
    ui::FullCanvas(node);
    const auto& pictures = graphics_.pictures();
    ui::PopupParts parts = ui::Popup(node, pictures, dialog.title(), {760, 440});
    parts.close.onClick().AddListener([&dialog] { dialog.Cancel(); });
    Text& note = ui::Label(parts.panel,
                           "This build signs in with a development account, not the real service.",
                           {680, 56}, ui::kMinTextSize);
    ui::Place(note.node(), 0, 120);
    Text& nameLabel = ui::Label(parts.panel, "Name", {140, 56}, ui::kBodyTextSize, ui::kPanelText,
                                engine::gfx::HAlign::Left);
    ui::Place(nameLabel.node(), -260, 50);
    Text& mailLabel = ui::Label(parts.panel, "E-mail", {140, 56}, ui::kBodyTextSize, ui::kPanelText,
                                engine::gfx::HAlign::Left);
    ui::Place(mailLabel.node(), -260, -20);
    engine::gfx::InputField& name = Entry(parts.panel, "Display name", 50);
    engine::gfx::InputField& email = Entry(parts.panel, "name@example.com", -20);
    engine::gfx::Button& signIn = ui::TextButton(parts.panel, pictures, "SIGN IN", {220, 64});
    ui::Place(signIn.node(), -130, -140);
    engine::gfx::Button& cancel =
        ui::TextButton(parts.panel, pictures, "CANCEL", {220, 64}, ui::ButtonStyle::Red);
    ui::Place(cancel.node(), 130, -140);
    // The fields are captured by reference and read on the click; copying their text here would
    // submit what they held when the dialog was built.
    signIn.onClick().AddListener(
        [&dialog, &name, &email] { dialog.Submit(name.text(), email.text()); });
    cancel.onClick().AddListener([&dialog] { dialog.Cancel(); });
}

void SessionViews::BuildSocialPrompt(SocialMediaLoginUI& prompt) {
    engine::Node& node = prompt.node();
    ui::FullCanvas(node);
    // Sits on the prompt's root node, so one alpha value fades the popup together with everything
    // else under that node.
    auto& group = node.AddComponent<engine::gfx::CanvasGroup>();
    const auto& pictures = graphics_.pictures();
    ui::PopupParts parts = ui::Popup(node, pictures, "SAVE YOUR PROGRESS", {700, 400});
    // A plain pointer for the prompt's own use. The node tree still owns the panel, so the pointer
    // is good only while the panel exists.
    prompt.popup = &parts.panel;
    parts.close.onClick().AddListener([&prompt] { prompt.OnBtnClick("close"); });
    Text& text = ui::Label(parts.panel, "Sign in to keep your chips on every device.", {620, 60});
    ui::Place(text.node(), 0, 70);
    engine::gfx::Button& facebook =
        ui::TextButton(parts.panel, pictures, "Facebook", {260, 64}, ui::ButtonStyle::Blue);
    ui::Place(facebook.node(), -145, -60);
    engine::gfx::Button& google =
        ui::TextButton(parts.panel, pictures, "Google", {260, 64}, ui::ButtonStyle::Red);
    ui::Place(google.node(), 145, -60);
    facebook.onClick().AddListener([&prompt] { prompt.OnBtnClick("facebook"); });
    google.onClick().AddListener([&prompt] { prompt.OnBtnClick("google"); });
    // Alpha is read from the prompt at each change; until the first one, the group keeps its
    // initial alpha.
    prompt.onChanged = [&prompt, &group] { group.SetAlpha(prompt.alpha()); };
}

}  // namespace corvanta
