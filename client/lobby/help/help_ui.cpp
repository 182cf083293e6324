/*
 * Shows the rules pages as one wide strip behind a masked viewport and slides that strip sideways
 * to turn the page. Buttons and swipes both change the page index, then scroll to its position, a
 * fraction from 0 for the first page to 1 for the last. The dots follow the index on each update.
 * Closing locks the input, plays the closing tweens and destroys the node once they have had their
 * time.
 */
#include "client/lobby/help/help_ui.hpp"

#include <cmath>

#include "client/lobby/help/help_pages.hpp"
#include "client/lobby/look/lobby_look.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {

using lobby_look::Place;

namespace {

constexpr engine::Vec2 kPanel{1040, 640};
constexpr float kCardWidth = 64, kCardHeight = 94;

// Here noOfPage is the index of the last page, not the count: with five pages it is 4, and page 2
// gives 2 / 4 = 0.5. A single page would make it 0, so the division is skipped.
float PagePosition(std::int32_t page, std::int32_t noOfPage) {
    return noOfPage > 0 ? static_cast<float>(page) / static_cast<float>(noOfPage) : 0.f;
}

// Pages sit side by side, one page width apart, so page 2 is centred at x = 1840 in the strip.
void BuildPage(engine::Node& strip, const engine::gfx::Pictures& pictures,
               const help_pages::Page& page, std::size_t index) {
    engine::Node& node = strip.AddChild("page-" + std::to_string(index));
    node.SetSize({HelpUI::kPageWidth, 440});
    Place(node, static_cast<float>(index) * HelpUI::kPageWidth, 0);
    engine::gfx::Text& title = lobby_look::Heading(node, std::string(page.title), {860, 50}, 30,
                                                   engine::gfx::Color::Rgb(0x1d4f86));
    Place(title.node(), 0, 190);
    const bool examples = !page.examples.empty();
    // With examples the text narrows to 520 and moves left, spanning -420 to 100, which leaves the
    // right side to the cards.
    engine::gfx::Text& body =
        ui::Label(node, std::string(page.body), {examples ? 520.f : 860.f, 360}, ui::kBodyTextSize,
                  ui::kPanelText, engine::gfx::HAlign::Left);
    engine::gfx::TextStyle style = body.style();
    style.vertical = engine::gfx::VAlign::Top;
    style.lineSpacing = 1.15f;
    body.SetStyle(style);
    Place(body.node(), examples ? -160.f : 0.f, -20);
    // Rows are 120 apart, at y = 120, 0 and -120. A fourth would be centred at -240, below the
    // page's lower edge at -220.
    float y = 120;
    for (const auto& row : page.examples) {
        // Three cards land at x = 216, 286 and 356, 70 apart.
        float x = 280 - kCardWidth;
        for (std::string_view card : row) {
            engine::gfx::Image& picture =
                ui::Picture(node, pictures, card, {kCardWidth, kCardHeight});
            picture.SetPreserveAspect(true);
            picture.SetRaycastTarget(false);
            Place(picture.node(), x, y);
            x += kCardWidth + 6;
        }
        y -= kCardHeight + 26;
    }
}

}  // namespace

HelpUI::HelpUI(LobbyHost& host, std::function<void()> hideBanner)
    : host_(host), hideBanner_(std::move(hideBanner)) {}

// Build must come first: it sets the node pointers and the hidden starting state that these tweens
// animate from. The close button waits 0.4 seconds, until the panel has finished growing.
void HelpUI::Awake() {
    node().AddComponent<engine::gfx::BackCloser>([this] { Close(); });
    Build();
    node().SetLocalScale({1, 1, 1});
    engine::Tween::Fade(*ui_, 1, 0.2);
    engine::Tween::Scale(*popup_, {1, 1, 1}, 0.4).SetEase(engine::Ease::OutBack);
    engine::Tween::Scale(*closeBtn_, {1, 1, 1}, 0.5).SetEase(engine::Ease::OutBack).SetDelay(0.4);
    moveRuleScreen(static_cast<float>(page_));
    if (hideBanner_) hideBanner_();
}

void HelpUI::Build() {
    const engine::gfx::Pictures& pictures = host_.pictures();
    const auto& pages = help_pages::Pages();
    // The last page's index, used as the upper limit for paging and as the divisor for scroll
    // positions.
    noOfPage_ = static_cast<std::int32_t>(pages.size()) - 1;
    node().SetSize(engine::kCanvasSize);
    ui::PopupParts parts = ui::Popup(node(), pictures, "HOW TO PLAY", kPanel);
    ui_ = &parts.root;
    popup_ = &parts.panel;
    closeBtn_ = &parts.close.node();
    parts.root.GetComponent<engine::gfx::CanvasGroup>()->SetAlpha(0);
    popup_->SetLocalScale({0.001f, 0.001f, 1});
    closeBtn_->SetLocalScale({0, 0, 1});
    parts.close.onClick().AddListener([this] { OnHelpBtnClick("close"); });

    engine::Node& viewport = parts.panel.AddChild("pages");
    viewport.SetSize({kPageWidth, 440});
    Place(viewport, 0, 5);
    // Clips the strip to one page width, so neighbouring pages stay hidden until scrolled in.
    viewport.AddComponent<engine::gfx::RectMask>();
    strip_ = &viewport.AddChild("strip");
    strip_->SetSize({kPageWidth, 440});
    for (std::size_t i = 0; i < pages.size(); ++i) BuildPage(*strip_, pictures, pages[i], i);

    engine::Node& dots = parts.panel.AddChild("dots");
    dots.SetSize({300, 30});
    Place(dots, 0, -262);
    const float spacing = 34;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        engine::gfx::Image& dot = ui::Picture(dots, pictures, "Ui/circle", {20, 20});
        dot.node().SetName("dot-" + std::to_string(i));
        // Centres the row of dots: with five pages they stand at -68, -34, 0, 34 and 68.
        Place(dot.node(), (static_cast<float>(i) - static_cast<float>(noOfPage_) / 2) * spacing, 0);
        dot.SetRaycastTarget(false);
        rounds_.push_back(&dot);
    }
    engine::gfx::Button& back =
        ui::TextButton(parts.panel, pictures, "BACK", {180, 60}, ui::ButtonStyle::Blue);
    back.node().SetName("back");
    Place(back.node(), -400, -262);
    back.onClick().AddListener([this] { OnHelpBtnClick("back"); });
    engine::gfx::Button& next = ui::TextButton(parts.panel, pictures, "NEXT", {180, 60});
    next.node().SetName("next");
    Place(next.node(), 400, -262);
    next.onClick().AddListener([this] { OnHelpBtnClick("next"); });
}

// Turns a 0 to 1 position into an offset: 0.5 * 4 * 920 moves the strip left by 1840, which brings
// page 2 into view.
void HelpUI::moveRuleScreen(float value) {
    sb_ = value;
    strip_->SetLocalPosition({-value * static_cast<float>(noOfPage_) * kPageWidth, 0, 0});
}

// The running scroll is cancelled first so that two tweens never write the position together. The
// new one starts from the current position, so quick presses continue without a jump.
void HelpUI::ScrollTo(float target) {
    scroll_.Cancel();
    scroll_ =
        engine::Tween::Value(node(), sb_, target, 0.2, [this](float v) { moveRuleScreen(v); });
}

// Unknown keys play the sound but change nothing else. At either end the index stays within 0 and
// noOfPage_.
void HelpUI::OnHelpBtnClick(const std::string& key) {
    host_.PlaySFX(0);
    if (key == "close") {
        Close();
        return;
    }
    if (key != "next" && key != "back") return;
    if (key == "next" && page_ < noOfPage_) ++page_;
    if (key == "back" && page_ > 0) --page_;
    // An unchanged page stays where it is shown.
    ScrollTo(PagePosition(page_, noOfPage_));
}

void HelpUI::OnPointerDown(const engine::gfx::PointerEvent& event) {
    firstPos_ = event.position;
    lastPage_ = page_;
    value_ = PagePosition(page_, noOfPage_);
}

// A swipe turns one page at most, however long it is. Moving from x = 600 to 400 gives -200, past
// the -150 limit, so the next page comes in; exactly 150 pixels is not enough.
void HelpUI::OnPointerUp(const engine::gfx::PointerEvent& event) {
    if (closing_) return;
    secondPos_ = event.position;
    resultPos_ = secondPos_.x - firstPos_.x;
    if (resultPos_ < -kSwipe && page_ < noOfPage_) ++page_;
    if (resultPos_ > kSwipe && page_ > 0) --page_;
    ScrollTo(page_ != lastPage_ ? PagePosition(page_, noOfPage_) : value_);
}

// Colours are derived from page_ on each update, so code that turns the page need not touch the
// dots.
void HelpUI::Update() {
    for (std::size_t i = 0; i < rounds_.size(); ++i) {
        rounds_[i]->SetColor(static_cast<std::int32_t>(i) == page_ ? kDotCurrent : kDotOther);
    }
}

// The flag lets only the first call through, since both the back closer and the close button lead
// here. Destruction waits 0.5 seconds, the length of the longest tween.
void HelpUI::Close() {
    if (closing_) return;
    closing_ = true;
    ui_->GetComponent<engine::gfx::CanvasGroup>()->SetInteractable(false);
    engine::Tween::Fade(*ui_, 0, 0.4);
    engine::Tween::Scale(*popup_, {0.001f, 0.001f, 1}, 0.2).SetEase(engine::Ease::InBack);
    engine::Tween::Scale(*closeBtn_, {0, 0, 1}, 0.5).SetEase(engine::Ease::OutBack);
    engine::Destroy(node(), 0.5);
}

}  // namespace corvanta
