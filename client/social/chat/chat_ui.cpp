/*
 * Shows the session's chat phrases as a sliding list and sends the index of the one tapped. Awake
 * builds the frame; the routine then slides it in and adds one button with a cell per phrase. A
 * tap goes to the cell first and then closes the picker, which destroys its node after sliding
 * out.
 */
#include "client/social/chat/chat_ui.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/net/protocol/requests.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/chat/picker_list.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

constexpr int kPhraseTextSize = 22;

}  // namespace

// The index must lie within the current phrase list, as at() throws otherwise. The same number is
// later sent in place of the text, so it must be the phrase's position in that list.
void ChatCell::Init(std::int32_t index) {
    index_ = index;
    const auto& phrases = GS::Inst()->state().chatList_;
    if (auto* label = node().GetComponentInChildren<engine::gfx::Text>()) {
        label->SetText(phrases.at(static_cast<std::size_t>(index)));
    }
}

void ChatCell::onChatClick() {
    GS::Inst()->Send(request::TableChat("chat", index_));
}

void ChatUI::Awake() {
    frame_ = BuildPickerFrame(node(), pictures_, "CHAT", [this] { onCloseScreen(); });
}

engine::Routine ChatUI::Open() {
    SlidePickerIn(frame_);
    const auto count = static_cast<std::int32_t>(GS::Inst()->state().chatList_.size());
    engine::Node& content = ScrollingCellList(*frame_.cellParent, count, kPhraseRowHeight);
    for (std::int32_t i = 0; i < count; ++i) {
        engine::gfx::Button& button = ui::TextButton(
            content, pictures_, "", {frame_.cellParent->size().x - 20, kPhraseRowHeight - 12},
            ui::ButtonStyle::Blue);
        PlaceInList(button.node(), i, 1, {frame_.cellParent->size().x, kPhraseRowHeight});
        // A long phrase from the server breaks onto a second line rather than running out.
        auto* caption = button.node().GetComponentInChildren<engine::gfx::Text>();
        engine::gfx::TextStyle style = caption->style();
        style.wrap = true;
        style.size = kPhraseTextSize;
        caption->SetStyle(style);
        ChatCell& cell = button.node().AddComponent<ChatCell>();
        // Has to come before the closing listener: onCloseScreen sets closing_ immediately, and a
        // check made after it would drop the phrase. Taps during the slide-out are ignored.
        button.onClick().AddListener([this, &cell] {
            if (!closing_) cell.onChatClick();
        });
        button.onClick().AddListener([this] { onCloseScreen(); });
        cell.Init(i);
    }
    // Nothing is awaited, so the list is built in one go; this statement is what makes the
    // function a coroutine.
    co_return;
}

void ChatUI::onCloseScreen() {
    // Keeps a second tap or close from replaying the sound and destroying the node twice.
    if (closing_) return;
    closing_ = true;
    GS::Inst()->PlaySFX(0);
    SlidePickerOut(frame_, [this] { engine::Destroy(node()); });
}

}  // namespace corvanta
