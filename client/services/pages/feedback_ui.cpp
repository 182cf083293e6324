/*
 * Builds and runs the support chat popup. Awake lays out the panel, the message list and the input
 * row off to one side, and Start fills the list from the stored feedback and slides the popup in.
 * Stored and newly sent messages both pass through AddMessage, which sizes a bubble from LineCount
 * and has Layout restack the list. A sent message appears only once the host's callback delivers
 * its stored form. Close animates the popup out and destroys the node at the end.
 */
#include "client/services/pages/feedback_ui.hpp"

#include <algorithm>

#include "client/look/ui/blocks.hpp"
#include "client/model/text/date_time.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;
using engine::gfx::Text;

constexpr engine::Vec2 kPanel{960, 660};
constexpr engine::Vec2 kViewport{880, 390};
constexpr float kBubbleWidth = 600;
constexpr float kLineHeight = 30;
// Used above the first message, between messages and below the last one, and also as the height of
// the bottom fade.
constexpr float kGap = 14;
constexpr Color kListGround = Color::Rgb(0xe4ddd0);

// Lines a message takes in a bubble, counting its own line breaks; a rough measure of the
// text's width is enough to size the bubble.
int LineCount(const std::string& text) {
    int lines = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The italic tags take no room on screen, so they are cut from the copy before it is
        // measured.
        for (const char* tag : {"<i>", "</i>"}) {
            for (auto at = line.find(tag); at != std::string::npos; at = line.find(tag))
                line.erase(at, std::string(tag).size());
        }
        // Counts 12 units a byte against a row of 560, rounded up by the 559. 46 bytes give (552 +
        // 559) / 560 = 1 row and 47 give (564 + 559) / 560 = 2. An empty line still takes one row.
        lines += std::max<int>(1, static_cast<int>((line.size() * 12 + 559) / 560));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

}  // namespace

FeedbackUI::FeedbackUI(PagesHost& host) : host_(host) {}

void FeedbackUI::Awake() {
    const auto& pictures = host_.pictures();
    const ui::FadingPopupParts frame = ui::FadingPopup(node(), pictures, "SUPPORT", kPanel);
    popup_ = &frame.popup;
    // Parked to the right of its resting place, so that Start can slide it in to x = 0.
    popup_->SetLocalPosition({1400, 0, 0});
    engine::Node& panel = frame.panel;
    frame.close.onClick().AddListener([this] { Close(); });
    node().AddComponent<engine::gfx::BackCloser>([this] { Close(); });

    engine::Node& viewport = panel.AddChild("scrollRect");
    viewport.SetSize(kViewport);
    viewport.SetLocalPosition({0, 40, 0});
    viewport.AddComponent<engine::gfx::Image>().SetColor(kListGround);
    viewport.AddComponent<engine::gfx::RectMask>();
    chatContainer_ = &viewport.AddChild("chatContainer");
    // With the pivot at the top centre, messages stacked at negative y hang below it and the
    // content grows downwards.
    chatContainer_->SetPivot({0.5f, 1});
    engine::gfx::ScrollRect& scroll = viewport.AddComponent<engine::gfx::ScrollRect>();
    scroll.SetContent(chatContainer_);
    // A message the list's edge cuts fades into the ground instead of showing half a line.
    // The bottom one is no taller than the gap under the newest message, which it must not fade.
    for (const bool top : {true, false}) {
        const float height = top ? 40 : kGap;
        engine::gfx::Image& fade =
            ui::Picture(viewport, pictures, "Ui/edge-fade", {kViewport.x, height});
        fade.SetColor(kListGround);
        // The fades lie over the list and would otherwise catch input meant for it.
        fade.SetRaycastTarget(false);
        // Each strip lies just inside its edge: the top one is centred at (390 - 40) / 2 = 175,
        // the bottom one at -(390 - 14) / 2 = -188.
        fade.node().SetLocalPosition({0, (kViewport.y - height) / 2 * (top ? 1 : -1), 0});
        // One picture serves both edges, turned half round for the bottom.
        if (!top) fade.node().SetLocalEulerAngles({0, 0, 180});
    }

    engine::Node& box = panel.AddChild("chatMessage");
    box.SetSize({680, 60});
    box.SetLocalPosition({-110, -230, 0});
    box.AddComponent<engine::gfx::Image>(pictures.Find("Ui/input"), engine::gfx::ImageType::Sliced);
    Text& text =
        ui::Label(box, "", {650, 52}, ui::kBodyTextSize, ui::kPanelText, engine::gfx::HAlign::Left);
    Text& hint = ui::Label(box, "Write to our support team", {650, 52}, ui::kBodyTextSize,
                           Color::Rgb(0x8a8f98), engine::gfx::HAlign::Left);
    chatMessage_ = &box.AddComponent<engine::gfx::InputField>(&text, &hint);
    chatMessage_->SetCharacterLimit(500);
    engine::gfx::Button& send =
        ui::TextButton(panel, pictures, "SEND", {180, 60}, ui::ButtonStyle::Green);
    send.node().SetName("send");
    send.node().SetLocalPosition({340, -230, 0});
    send.onClick().AddListener([this] { sendChatMessage(); });
}

void FeedbackUI::Start() {
    const SessionState& state = host_.state();
    for (const Feedbacks& message : state.feedback_) {
        if (!message.me) {
            AddMessage(message.message, false);
        } else if (!message.cd.empty()) {
            // The elapsed time is part of the measured text, so a message of one row makes a
            // bubble of three: the message, a blank line and the time.
            AddMessage(message.message + " \n\n<i>" +
                           GetTimeElapsedString(ParseDateTime(message.cd), host_.Now()) + "</i>",
                       true);
        } else {
            AddMessage(message.message, true);
        }
    }
    // Close shows the banner again if the state is Play when its fade ends.
    if (state.currentState == UIState::Play) host_.BannerVisibility(false);
    host_.PlaySFX(0);
    node().SetLocalScale({1, 1, 1});
    engine::Tween::Fade(node(), 1, 0.4);
    const engine::Vec3 at = popup_->position();
    // Only x changes; y and z keep the values the popup already has.
    engine::Tween::Move(*popup_, {0, at.y, at.z}, 0.4);
}

void FeedbackUI::AddMessage(const std::string& text, bool own) {
    const int lines = LineCount(text);
    // Two lines give 2 * 30 + 24 = 84 units, the 24 being the padding.
    const float height = lines * kLineHeight + 24;
    engine::Node& cell = chatContainer_->AddChild(own ? "mechat" : "oppochat");
    cell.SetSize({kViewport.x - 20, height});
    // The top pivot lets Layout place a cell by its upper edge, whatever its height.
    cell.SetPivot({0.5f, 1});
    engine::Node& bubble = cell.AddChild("bubble");
    bubble.SetSize({kBubbleWidth, height});
    // The sender's picture sits at the viewport's edge and the bubble beside it.
    const float picture = kViewport.x / 2 - 8 - 28;
    // The picture's centre is 440 - 8 - 28 = 404 and the bubble's 404 - 28 - 10 - 300 = 66.
    // Messages from the other side use the same numbers negated.
    const float centre = picture - 28 - 10 - kBubbleWidth / 2;
    bubble.SetLocalPosition({own ? centre : -centre, -height / 2, 0});
    bubble.AddComponent<engine::gfx::Image>().SetColor(own ? Color::Rgb(0xd7f2d0)
                                                           : Color::Rgb(0xffffff));
    Text& label = ui::Label(bubble, text, {kBubbleWidth - 30, height - 12}, 22, ui::kPanelText,
                            engine::gfx::HAlign::Left);
    // shownTexts looks this node up by the path "bubble/text", so both names must stay as they
    // are.
    label.node().SetName("text");
    if (own) {
        engine::gfx::Image& face = ui::Picture(cell, host_.pictures(), "Profile/default", {56, 56});
        face.node().SetLocalPosition({picture, -30, 0});
        host_.LoadPicture(face, host_.state().myProfile.profileUrl);
    } else {
        ui::Picture(cell, host_.pictures(), "App/icon", {56, 56})
            .node()
            .SetLocalPosition({-picture, -30, 0});
    }
    Layout();
}

// Stacks the messages down from the content's top edge (its pivot) and scrolls to the newest.
void FeedbackUI::Layout() {
    // Cells of height 54 and 84 get their tops at -14 and -82, and y ends at -180, so the content
    // height of 180 includes the gap under the last message.
    float y = -kGap;
    for (std::size_t i = 0; i < chatContainer_->childCount(); ++i) {
        engine::Node& cell = chatContainer_->child(i);
        cell.SetLocalPosition({0, y, 0});
        y -= cell.size().y + kGap;
    }
    const float contentHeight = -y;
    // Never shorter than the viewport, so a few messages stay at the top: a height of 180 becomes
    // 390.
    chatContainer_->SetSize({kViewport.x, std::max(contentHeight, kViewport.y)});
    chatContainer_->SetLocalPosition({0, kViewport.y / 2, 0});
    auto* scroll = chatContainer_->parent()->GetComponent<engine::gfx::ScrollRect>();
    // Zero is the bottom end of the list. It is set last because a normalised position depends on
    // the content size set above.
    scroll->SetVerticalNormalizedPosition(0);
}

void FeedbackUI::sendChatMessage() {
    host_.PlaySFX(0);
    const std::string text = chatMessage_->text();
    if (text.empty() || count_ >= kMessagesPerOpening) return;
    // Counted before the message is sent, so one that the host fails to store still uses up a
    // place in the limit.
    ++count_;
    const SessionState& state = host_.state();
    const nlohmann::json form{{"me", "true"},
                              {"message", text},
                              {"uid", state.myProfile.id_},
                              {"userName", state.myProfile.userName},
                              {"pp", state.myProfile.profileUrl},
                              {"game_name", kGameName},
                              {"token", host_.serviceToken()}};
    chatMessage_->SetText("");
    // The answer may come after this popup is destroyed, so the callback goes through a handle and
    // not through this. The host is captured by reference and has to outlive the pending call.
    const engine::Handle<FeedbackUI> self(*this);
    PagesHost& host = host_;
    host_.DataFeedbackSendToServer(form, [self, &host](const Feedbacks* stored) {
        FeedbackUI* screen = self.get();
        if (!stored || !screen) return;
        // A date that parses to EarliestDate is treated like a missing one, and the message then
        // appears without an elapsed time.
        const bool dated = !stored->cd.empty() && ParseDateTime(stored->cd) != EarliestDate();
        screen->AddMessage(dated ? stored->message + " \n<i>" +
                                       GetTimeElapsedString(ParseDateTime(stored->cd), host.Now()) +
                                       "</i>"
                                 : stored->message,
                           true);
    });
}

std::vector<std::string> FeedbackUI::shownTexts() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < chatContainer_->childCount(); ++i) {
        // Texts come back in the order shown, top to bottom, with their italic tags; a cell
        // without this node is skipped.
        if (const engine::Node* text = chatContainer_->child(i).Find("bubble/text")) {
            texts.push_back(text->GetComponent<Text>()->text());
        }
    }
    return texts;
}

void FeedbackUI::Close() {
    // Ignores further requests during the exit animation, which would otherwise run the completion
    // below twice.
    if (closing_) return;
    closing_ = true;
    host_.PlaySFX(0);
    const engine::Vec3 at = popup_->position();
    engine::Tween::Move(*popup_, {-150 * engine::kCanvasUnitsPerWorldUnit, at.y, at.z}, 0.3)
        .SetEase(engine::Ease::InExpo);
    // The fade lasts 0.4 seconds against 0.3 for the move, so its completion comes after both have
    // ended.
    engine::Tween::Fade(node(), 0, 0.4).OnComplete([this] {
        const UIState where = host_.state().currentState;
        // The draw is the last condition, so none is taken on Login or Play; elsewhere a result of
        // 4 or less brings up an interstitial.
        if (where != UIState::Login && where != UIState::Play && host_.Draw(10) <= 4)
            host_.showInterstitialAd();
        if (where == UIState::Play) host_.BannerVisibility(true);
        // Comes last because this component belongs to the node and the lines above still use
        // host_.
        engine::Destroy(node());
    });
}

}  // namespace corvanta
