/*
 * Fills a slide-in panel with a three-column grid of emoji pictures and sends the index of the
 * tapped one to the table. Awake builds the frame; the Open routine then slides it in and adds one
 * cell per entry of the session's emoji list. A tap both sends and closes, and closing_ lets the
 * closing run once and blocks sends after it.
 */
#include "client/social/chat/emoji_chat_ui.hpp"

#include "client/net/protocol/requests.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/chat/picker_list.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {
namespace {

constexpr int kColumns = 3;
constexpr float kEmojiPictureSize = 96;

}  // namespace

void EmojiCell::Init(std::int32_t index) {
    index_ = index;
    const auto& emoji = GS::Inst()->emojiList_;
    // The picture must already be on the node, so Open adds the Image before it calls Init; at()
    // throws if the index lies outside the emoji list.
    if (auto* image = node().GetComponentInChildren<engine::gfx::Image>()) {
        image->SetSprite(emoji.at(static_cast<std::size_t>(index)));
    }
}

void EmojiCell::onEmojiClick() {
    GS::Inst()->Send(request::TableChat("emoji", index_));
}

void EmojiChatUI::Awake() {
    frame_ = BuildPickerFrame(node(), pictures_, "EMOJI", [this] { onCloseScreen(); });
}

engine::Routine EmojiChatUI::Open() {
    SlidePickerIn(frame_);
    GS& gs = *GS::Inst();
    const auto count = static_cast<std::int32_t>(gs.emojiList_.size());
    engine::Node& content = ScrollingCellList(*frame_.cellParent, count, kEmojiCellSize, kColumns);
    for (std::int32_t i = 0; i < count; ++i) {
        engine::Node& cellNode = content.AddChild("Emoji" + std::to_string(i));
        cellNode.SetSize({kEmojiPictureSize, kEmojiPictureSize});
        PlaceInList(cellNode, i, kColumns, {kEmojiCellSize, kEmojiCellSize});
        auto& image = cellNode.AddComponent<engine::gfx::Image>();
        image.SetPreserveAspect(true);
        auto& button = cellNode.AddComponent<engine::gfx::Button>();
        EmojiCell& cell = cellNode.AddComponent<EmojiCell>();
        // Added before the closing listener, because onCloseScreen sets closing_ and the send
        // would then be skipped.
        button.onClick().AddListener([this, &cell] {
            if (!closing_) cell.onEmojiClick();
        });
        button.onClick().AddListener([this] { onCloseScreen(); });
        cell.Init(i);
    }
    co_await engine::Wait(1.0);
    // Two chances in ten of an interstitial, from the advert network alone.
    if (!closing_ && gs.Draw(10) < 2 && gs.hooks().showAd) gs.hooks().showAd(true);
}

void EmojiChatUI::onCloseScreen() {
    if (closing_) return;
    closing_ = true;
    GS::Inst()->PlaySFX(0);
    SlidePickerOut(frame_, [this] { engine::Destroy(node()); });
}

}  // namespace corvanta
