/*
 * Resolves a page reference to an address, hands it to the system to open, and shows a pop-up
 * naming that address. Awake builds the widgets at zero scale, so init must run afterwards to
 * animate them in, hide the banner and resolve the page. The resolved address is kept for the
 * button that opens it again. Close shrinks the pop-up, restores the banner if the game is in
 * play, and destroys the node.
 */
#include "client/services/pages/web_view_ui.hpp"

#include <system_error>

#include "client/look/ui/blocks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using engine::gfx::Color;

constexpr engine::Vec2 kPanel{980, 560};

// Changes nothing but spaces, so "a b%20c" becomes "a%20b%20c" and existing escapes survive.
std::string EscapeSpaces(std::string text) {
    std::string out;
    for (char c : text) out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}

// Swaps the last ".html" in the name: "help/rules.html" with ".js" gives "help/rules.js". A name
// without it comes back unchanged.
std::string Replaced(std::string name, const std::string& extension) {
    const auto at = name.rfind(".html");
    if (at != std::string::npos) name.replace(at, 5, extension);
    return name;
}

}  // namespace

std::string WebPageAddress(const std::string& url, const fs::path& packaged,
                           const fs::path& dataFolder) {
    if (url.rfind("http", 0) == 0) return EscapeSpaces(url);
    std::error_code error;
    fs::create_directories(dataFolder, error);
    fs::path page;
    // The picture and script are optional: a missing or uncopied one is skipped. The result
    // depends on the ".html" pass alone, which sets page.
    for (const char* extension : {".jpg", ".js", ".html"}) {
        const std::string name = Replaced(url, extension);
        // A packaged name never leaves the packaged folder.
        if (name.find("..") != std::string::npos || fs::path(name).is_absolute()) return {};
        const fs::path from = packaged / name;
        // Subfolders are dropped, so "help/rules.html" lands as "rules.html" directly in the data
        // folder, replacing any file of that name there.
        const fs::path to = dataFolder / fs::path(name).filename();
        if (!fs::exists(from, error)) continue;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
        if (error) {
            engine::LogWarn("web page: cannot copy " + from.string() + ": " + error.message());
            continue;
        }
        if (std::string(extension) == ".html") page = to;
    }
    if (page.empty()) return {};
    return "file://" + EscapeSpaces(page.string());
}

WebViewUI::WebViewUI(PagesHost& host) : host_(host) {}

void WebViewUI::Awake() {
    const auto& pictures = host_.pictures();
    const ui::FadingPopupParts frame = ui::FadingPopup(node(), pictures, "", kPanel);
    popup_ = &frame.popup;
    engine::Node& panel = frame.panel;
    title_ = &frame.title;
    frame.close.onClick().AddListener([this] { Close(); });
    close_ = &frame.close.node();
    // The back key closes the page only once it has fully opened.
    node().AddComponent<engine::gfx::BackCloser>([this] {
        // The scale starts at 0, overshoots 1 while opening and leaves 1 again while closing, so
        // this exact test holds back the key during both animations.
        if (popup_->localScale().x == 1) Close();
    });
    ui::Picture(panel, pictures, "Icon/info", {90, 90}).node().SetLocalPosition({0, 110, 0});
    ui::Label(panel, "This page has opened in your web browser.", {880, 50}, 28)
        .node()
        .SetLocalPosition({0, 20, 0});
    addressText_ = &ui::Label(panel, "", {880, 80}, ui::kMinTextSize, Color::Rgb(0x2e6fd0));
    addressText_->node().SetLocalPosition({0, -50, 0});
    ui::Label(panel, "Development build: there is no web view inside the game on this platform.",
              {880, 40}, ui::kMinTextSize, Color::Rgb(0x8a5a00))
        .node()
        .SetLocalPosition({0, -110, 0});
    engine::gfx::Button& again =
        ui::TextButton(panel, pictures, "OPEN AGAIN", {260, 64}, ui::ButtonStyle::Blue);
    again.node().SetName("open");
    again.node().SetLocalPosition({0, -190, 0});
    again.onClick().AddListener([this] {
        host_.PlaySFX(0);
        // The address is empty when the page was not found; the button then just plays its sound.
        if (!address_.empty()) host_.OpenUrl(address_);
    });
    popup_->SetLocalScale({0, 0, 0});
    close_->SetLocalScale({0, 0, 0});
}

void WebViewUI::init(const std::string& title, const std::string& url) {
    engine::LogInfo("Init =>>> " + url);
    engine::Node& close = *close_;
    // The close button grows after the pop-up has finished. The lambda captures the node that the
    // local reference names, so it stays usable after init returns, as long as the node lives.
    engine::Tween::Scale(*popup_, {1, 1, 1}, 0.4)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([&close] {
            engine::Tween::Scale(close, {1, 1, 1}, 0.5).SetEase(engine::Ease::OutBack);
        });
    engine::Tween::Fade(node(), 1, 0.2);
    title_->SetText(title);
    host_.BannerVisibility(false);
    address_ = WebPageAddress(url, host_.packagedPages(), host_.dataFolder());
    addressText_->SetText(address_.empty() ? "The page " + url + " could not be found." : address_);
    if (address_.empty()) {
        engine::LogWarn("CallOnError[no such page: " + url + "]");
        return;
    }
    engine::LogInfo("CallOnStarted[" + address_ + "]");
    host_.OpenUrl(address_);
}

void WebViewUI::Close() {
    // Repeated taps during the animation would otherwise start it again and run the completion
    // step twice.
    if (closing_) return;
    closing_ = true;
    host_.PlaySFX(0);
    engine::Tween::Fade(node(), 0, 0.4);
    engine::Tween::Scale(*close_, {0, 0, 0}, 0.5);
    engine::Tween::Scale(*popup_, {0.001f, 0.001f, 0.001f}, 0.2)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this] {
            // init hides the banner whatever the state, but it comes back just for the Play state,
            // read when the shrink ends.
            if (host_.state().currentState == UIState::Play) host_.BannerVisibility(true);
            engine::Destroy(node());
        });
}

}  // namespace corvanta
