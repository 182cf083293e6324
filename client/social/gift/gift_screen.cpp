/*
 * Shows the gift picker and turns the player's choice into one purchase request. Awake filters the
 * catalogue, lays the gifts out in a grid and preselects the first; OpenScreen then stores the
 * receiving seat and slides the panel in, so it needs the nodes Awake made. Cells write
 * selectedCell_ themselves when tapped. The buttons, the backdrop and the back action all end in
 * OnUIBtnClick, which sends if asked to and then closes the screen.
 */
#include "client/social/gift/gift_screen.hpp"

#include <algorithm>

#include "client/look/art/names.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/net/protocol/requests.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/gift/gift_rend.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/button.hpp"

namespace corvanta {
namespace {

constexpr engine::Vec2 kPanelSize{860, 560};
constexpr int kColumns = 4;
constexpr engine::Vec2 kCellPitch{196, 186};

}  // namespace

std::vector<GiftVo> OfferedGifts(const std::vector<GiftVo>& catalogue) {
    std::vector<GiftVo> offered;
    std::copy_if(catalogue.begin(), catalogue.end(), std::back_inserter(offered),
                 [](const GiftVo& gift) {
                     // The id selects a picture name, so both ends of its range are checked: 0
                     // passes, kGiftCount does not. A price of 0 is allowed.
                     return gift.id >= 0 && gift.id < art::kGiftCount && gift.price >= 0;
                 });
    return offered;
}

void GiftScreen::Awake() {
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    engine::Node& backdrop = ui::Backdrop(root);
    backdrop.AddComponent<engine::gfx::CanvasGroup>().SetAlpha(0);
    backdrop.AddComponent<engine::gfx::Button>().onClick().AddListener(
        [this] { OnUIBtnClick("close"); });
    blurBG_ = &backdrop;
    topRef_ = &root.AddChild("TopRef");
    bottomRef_ = &root.AddChild("BottomRef");
    // Parks the panel out of sight: its centre lies half the canvas plus half the panel below the
    // middle, and 10 more, so its top edge is 10 units under the canvas.
    bottomRef_->SetLocalPosition({0, -(engine::kCanvasSize.y + kPanelSize.y) / 2 - 10, 0});

    engine::Node& panel = ui::Panel(root, pictures_, kPanelSize);
    panel.SetName("PopUp");
    panel.SetLocalPosition(bottomRef_->localPosition());
    popUp_ = &panel;
    ui::Title(panel, "SEND GIFT", kPanelSize.x, kPanelSize.y);
    ui::CloseButton(panel, pictures_, kPanelSize).onClick().AddListener([this] {
        OnUIBtnClick("close");
    });
    root.AddComponent<engine::gfx::BackCloser>([this] { OnUIBtnClick("close"); });

    engine::Node& container = panel.AddChild("Container");
    container.SetSize({kCellPitch.x * kColumns, kCellPitch.y * 2});
    container_ = &container;
    const std::vector<GiftVo> gifts = OfferedGifts(GS::Inst()->state().GiftVoList);
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        engine::Node& cellNode = container.AddChild("Gift" + std::to_string(gifts[i].id));
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // Columns are centred around x = 0: with four of them the offsets are -294, -98, 98 and
        // 294. The first row sits at y = 93 + 6 = 99 and the second at -87, so index 5 lands at
        // (-98, -87).
        cellNode.SetLocalPosition(
            {(static_cast<float>(column) - (kColumns - 1) / 2.f) * kCellPitch.x,
             kCellPitch.y / 2 - static_cast<float>(row) * kCellPitch.y + 6, 0});
        cellNode.AddComponent<GiftRend>(*this, pictures_).Init(gifts[i]);
    }
    // Preselecting through OnBuy sets selectedCell_ and the highlight in one go, so SEND works
    // without a tap on a cell first.
    if (!gifts.empty()) {
        cells().front()->OnBuy();
    } else {
        ui::Label(container, "No gifts to send right now.", {600, 60}).node().SetName("Empty");
    }

    const float buttonY = -kPanelSize.y / 2 + 52;
    engine::gfx::Button& send = ui::TextButton(panel, pictures_, "SEND", {220, 64});
    send.node().SetName("Send");
    send.node().SetLocalPosition({-130, buttonY, 0});
    send.onClick().AddListener([this] { OnUIBtnClick("send"); });
    engine::gfx::Button& all =
        ui::TextButton(panel, pictures_, "SEND TO ALL", {220, 64}, ui::ButtonStyle::Gold);
    all.node().SetName("All");
    all.node().SetLocalPosition({130, buttonY, 0});
    all.onClick().AddListener([this] { OnUIBtnClick("all"); });
    send.SetInteractable(!gifts.empty());
    all.SetInteractable(!gifts.empty());
}

std::vector<GiftRend*> GiftScreen::cells() const {
    std::vector<GiftRend*> out;
    for (std::size_t i = 0; i < container_->childCount(); ++i) {
        if (auto* cell = container_->child(i).GetComponent<GiftRend>()) out.push_back(cell);
    }
    return out;
}

// The target seat is set here and not in the constructor; SendGift reads it when a send button is
// pressed.
void GiftScreen::OpenScreen(std::int32_t toSi) {
    toSi_ = toSi;
    engine::Tween::Fade(*blurBG_, 1, 0.4);
    engine::Tween::Move(*popUp_, topRef_->position(), 0.4).SetEase(engine::Ease::OutBack);
}

void GiftScreen::OnUIBtnClick(const std::string& word) {
    // The screen lives on while it fades out; without this check a second tap in that time would
    // send a second purchase.
    if (closing_) return;
    GS::Inst()->PlaySFX(0);
    if (word == "close") {
        Close();
    } else if (word == "send") {
        SendGift("one");
        Close();
    } else if (word == "all") {
        SendGift("all");
        Close();
    }
}

// The type is "one" or "all"; the target seat goes along in both cases. With no gift selected
// nothing is sent.
void GiftScreen::SendGift(const std::string& type) {
    if (!selectedCell_) return;
    GS& gs = *GS::Inst();
    const GiftVo& gift = selectedCell_->data();
    gs.Send(request::BuyGift(type, gift.price, gift.id, fromSi_, toSi_));
}

void GiftScreen::onSelectCell(GiftRend& cell) {
    cell.OnBuy();
}

void GiftScreen::ResetScroller() {
    container_->SetLocalPosition({});
}

// Raises the flag first, so further clicks are ignored, and stops the backdrop from taking input
// at once. The slide takes 0.3 and the fade 0.4, so the panel has left before the fade's
// completion destroys the node.
void GiftScreen::Close() {
    closing_ = true;
    auto* group = blurBG_->GetComponent<engine::gfx::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    engine::Tween::Move(*popUp_, bottomRef_->position(), 0.3).SetEase(engine::Ease::InExpo);
    engine::Tween::Fade(*blurBG_, 0, 0.4).OnComplete([this] { engine::Destroy(node()); });
}

}  // namespace corvanta
