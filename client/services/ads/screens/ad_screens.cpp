/*
 * Draws the full-screen adverts, the consent form and the banner, and reports how the first two
 * ended through the callbacks they were given. Each screen builds its nodes in Awake. On an advert
 * the button and the back key meet in one guarded Close, which reports the result once and then
 * destroys the node. The rewarded video also runs a countdown routine that decides whether closing
 * counts as watched. The banner is a single node that is shown, hidden and moved, not rebuilt.
 */
#include "client/services/ads/screens/ad_screens.hpp"

#include <cmath>

#include "client/look/ui/blocks.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {
namespace {

namespace ui = corvanta::ui;
using engine::gfx::Color;
using engine::gfx::Image;
using engine::gfx::Text;

constexpr Color kAdFace = Color::Rgb(0x1b2a4a);
constexpr Color kWarning = Color::Rgb(0xffd54a);

void Place(engine::Node& node, float x, float y) {
    node.SetLocalPosition({x, y, 0});
}

Image& Fill(engine::Node& parent, const char* name, Color color, engine::Vec2 size) {
    engine::Node& node = parent.AddChild(name);
    node.SetSize(size);
    Image& image = node.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

// The strip across the top of every development advert that says what it is.
void DevelopmentStrip(engine::Node& parent, const std::string& text) {
    Image& strip = Fill(parent, "DevelopmentStrip", Color::Rgb(0x000000, 200), {1280, 64});
    // The strip is 64 high, so a centre at 328 puts its upper edge at 360, the top of the canvas.
    Place(strip.node(), 0, 328);
    ui::Label(strip.node(), text, {1100, 56}, ui::kBodyTextSize, kWarning);
}

// Both interstitial formats fall under the default and share its title.
const char* KindTitle(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "App-open advert";
        case AdFormat::Rewarded:
            return "Rewarded video";
        default:
            return "Interstitial advert";
    }
}

}  // namespace

HouseAdvertUI::HouseAdvertUI(const engine::gfx::Pictures& pictures, AdShowing showing)
    : pictures_(pictures), showing_(std::move(showing)) {}

void HouseAdvertUI::Awake() {
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    Fill(root, "Face", kAdFace, engine::kCanvasSize);
    DevelopmentStrip(
        root, "DEVELOPMENT ADVERT - " + showing_.network + " stand-in, no real advert network");
    ui::Label(root, std::string("<b>") + KindTitle(showing_.format) + "</b>", {900, 50},
              ui::kTitleTextSize, ui::kLightText)
        .node()
        .SetLocalPosition({0, 230, 0});
    Image& icon = ui::Picture(root, pictures_, "App/icon", {200, 200});
    Place(icon.node(), 0, 60);
    Text& headline = ui::Label(root, "<b>Corvanta Rummy</b>", {900, 70}, 48, ui::kGold);
    Place(headline.node(), 0, -100);
    Text& body = ui::Label(
        root, "This house advert stands in for a real one while the game is in development.",
        {900, 60}, ui::kBodyTextSize, ui::kLightText);
    Place(body.node(), 0, -170);
    engine::gfx::Button& close =
        ui::TextButton(root, pictures_, "CLOSE", {220, 64}, ui::ButtonStyle::Red);
    Place(close.node(), 0, -260);
    close.node().SetName("close");
    close.onClick().AddListener([this] { Close(); });
    close_ = &close;
    // The back key and the button share Close, which acts on the first call only.
    root.AddComponent<engine::gfx::BackCloser>([this] { Close(); });
}

void HouseAdvertUI::Close() {
    if (closed_) return;
    // Set before the callback, so a call to Close from inside it returns at once.
    closed_ = true;
    // This advert has no countdown, so it reports true however soon it is closed. The callback
    // runs before the node is destroyed, while this object is still there to hold it.
    if (showing_.closed) showing_.closed(true);
    engine::Destroy(node());
}

RewardedVideoUI::RewardedVideoUI(const engine::gfx::Pictures& pictures, AdShowing showing)
    : pictures_(pictures), showing_(std::move(showing)) {}

void RewardedVideoUI::Awake() {
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    Fill(root, "Face", Color::Rgb(0x0b0f1a), engine::kCanvasSize);
    DevelopmentStrip(root, "DEVELOPMENT REWARDED VIDEO - " + showing_.network + " stand-in");
    Image& icon = ui::Picture(root, pictures_, "Icon/video", {120, 120});
    Place(icon.node(), 0, 180);
    Text& title =
        ui::Label(root, "<b>Rewarded video</b>", {900, 60}, ui::kTitleTextSize, ui::kLightText);
    Place(title.node(), 0, 90);
    countdown_ = &ui::Label(root, "", {600, 110}, 96, ui::kGold);
    Place(countdown_->node(), 0, -10);
    Fill(root, "Track", Color::Rgb(0x3a4256), {720, 20}).node().SetLocalPosition({0, -100, 0});
    Image& bar = Fill(root, "Bar", ui::kGold, {720, 20});
    // With the pivot on the left edge, scaling the bar stretches it to the right only. The track
    // is 720 wide and centred on 0, so its left end, where the bar is placed, lies at -360.
    bar.node().SetPivot({0, 0.5f});
    Place(bar.node(), -360, -100);
    bar_ = &bar.node();
    hint_ = &ui::Label(root, "", {1000, 60}, ui::kBodyTextSize, ui::kLightText);
    Place(hint_->node(), 0, -160);
    engine::gfx::Button& close =
        ui::TextButton(root, pictures_, "CLOSE", {220, 64}, ui::ButtonStyle::Red);
    Place(close.node(), 0, -260);
    close.node().SetName("close");
    close.onClick().AddListener([this] { Close(); });
    close_ = &close;
    root.AddComponent<engine::gfx::BackCloser>([this] { Close(); });  // as early as its button
    // Play starts later, from Start, so this call gives the countdown, hint and bar their first
    // state.
    Show();
}

void RewardedVideoUI::Start() {
    StartRoutine(Play());
}

engine::Routine RewardedVideoUI::Play() {
    while (left_ > 0) {
        co_await engine::NextFrame();
        // Unscaled time keeps the countdown running when game time is slowed or paused. The clamp
        // stops a long last frame from going below zero: with 0.01 s left and a frame of 0.016 s,
        // left_ becomes 0 and the bar ends exactly full.
        left_ = std::max(0.0, left_ - time().unscaledDeltaTime);
        Show();
    }
    // Set before `earned` runs, so if that callback closes the video, Close already reports it as
    // watched.
    watched_ = true;
    if (showing_.earned) showing_.earned();
    Show();
}

void RewardedVideoUI::Show() {
    // Rounding up shows the second that is still running: 4.2 s left reads 5, and 0.3 s reads 1.
    // The 0 written on the last pass gives way to "Done" without another frame in between.
    countdown_->SetText(watched_ ? "Done" : std::to_string(static_cast<int>(std::ceil(left_))));
    hint_->SetText(watched_ ? "Reward earned. Close the video to collect it."
                            : "Watch to the end to earn the reward. Closing now earns nothing.");
    // The scale is the share already played. With half of kLength left it is 0.5, so the bar
    // covers 360 of the track's 720 units.
    bar_->SetLocalScale({static_cast<float>(1 - left_ / kLength), 1, 1});
}

void RewardedVideoUI::Close() {
    if (closed_) return;
    closed_ = true;
    // Closing before the countdown ends passes false, and `earned` has not run in that case.
    if (showing_.closed) showing_.closed(watched_);
    engine::Destroy(node());
}

ConsentFormUI::ConsentFormUI(const engine::gfx::Pictures& pictures,
                             std::function<void(bool)> dismissed)
    : pictures_(pictures), dismissed_(std::move(dismissed)) {}

void ConsentFormUI::Awake() {
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    // Only an answer puts it away; the key must not close what waits under it either.
    root.AddComponent<engine::gfx::BackCloser>(nullptr);
    ui::Backdrop(root);
    engine::Node& panel = ui::Panel(root, pictures_, {820, 480});
    ui::Title(panel, "YOUR PRIVACY", 820, 480);
    Text& text =
        ui::Label(panel,
                  "Corvanta Rummy shows adverts. May advert partners use data from this device "
                  "to personalise the adverts you see?",
                  {720, 120}, ui::kBodyTextSize);
    Place(text.node(), 0, 70);
    Text& note =
        ui::Label(panel,
                  "Development consent form: this build talks to no real advert network and "
                  "sends your answer nowhere.",
                  {720, 70}, ui::kMinTextSize, Color::Rgb(0x8a5a00));
    Place(note.node(), 0, -40);
    engine::gfx::Button& consent = ui::TextButton(panel, pictures_, "CONSENT", {260, 64});
    Place(consent.node(), -150, -160);
    consent.node().SetName("consent");
    consent.onClick().AddListener([this] { Answer(true); });
    engine::gfx::Button& refuse =
        ui::TextButton(panel, pictures_, "DO NOT CONSENT", {300, 64}, ui::ButtonStyle::Blue);
    Place(refuse.node(), 150, -160);
    refuse.node().SetName("refuse");
    refuse.onClick().AddListener([this] { Answer(false); });
}

void ConsentFormUI::Answer(bool consented) {
    if (!dismissed_) return;
    // Emptying the member marks the form as answered, so a second press on either button stops at
    // the check above. The local copy keeps the callback usable after the form's node has been
    // given up for destruction, which happens before the call.
    auto dismissed = std::exchange(dismissed_, nullptr);
    engine::Destroy(node());
    dismissed(consented);
}

void BannerView::Awake() {
    engine::Node& root = node();
    root.SetSize({468, 60});
    Fill(root, "Face", Color::Rgb(0x1b2a4a, 235), {468, 60});
    text_ = &ui::Label(root, "", {450, 56}, ui::kMinTextSize, kWarning);
    // The banner stays hidden until the first Show, which also gives it its text and place.
    root.SetActive(false);
}

void BannerView::Show(bool shown, BannerPosition position, bool loaded) {
    engine::Node& root = node();
    // Activity, text and place are all set on each call, so nothing carries over from an earlier
    // banner.
    root.SetActive(shown);
    text_->SetText(loaded ? "Development banner advert (no real network)"
                          : "Development banner loading...");
    // Top positions sit under the row of buttons every screen keeps along its top edge (80
    // canvas units), so the banner hides none of them.
    const float x = 640 - 234 - 8, y = 360 - 30 - 8, top = 360 - 80 - 30 - 4;
    // Positions are for the banner's centre, so half its size, 234 by 30, comes off the canvas
    // half size of 640 by 360 along with a margin. That makes x 398, y 322 and top 246;
    // BottomLeft, for one, lands at (-398, -322). A change to the banner's size in Awake needs the
    // same change in these sums.
    switch (position) {
        case BannerPosition::Top:
            Place(root, 0, top);
            break;
        case BannerPosition::Bottom:
            Place(root, 0, -y);
            break;
        case BannerPosition::TopLeft:
            Place(root, -x, top);
            break;
        case BannerPosition::TopRight:
            Place(root, x, top);
            break;
        case BannerPosition::BottomLeft:
            Place(root, -x, -y);
            break;
        case BannerPosition::BottomRight:
            Place(root, x, -y);
            break;
    }
}

}  // namespace corvanta
