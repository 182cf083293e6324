/*
 * Builds one selectable gift tile and keeps its highlight in step with the choice made on the gift
 * screen. Awake creates the widgets that Init then fills, so Init has to come second. A tap runs
 * OnBuy, which raises the screen's selectCell event; the enabled cells listen to it, compare the
 * raised pointer with themselves and swap their background, so the old choice goes dark without
 * the tapped cell knowing it.
 */
#include "client/social/gift/gift_rend.hpp"

#include "client/look/art/names.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/model/text/format_number.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/gift/gift_screen.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

constexpr engine::Vec2 kCellSize{176, 170};
constexpr float kIconSize = 96;

}  // namespace

GiftRend::GiftRend(GiftScreen& screen, const engine::gfx::Pictures& pictures)
    : screen_(screen), pictures_(pictures) {}

void GiftRend::Awake() {
    engine::Node& cell = node();
    cell.SetSize(kCellSize);
    BGSprites_ = {pictures_.Find("Ui/button-gold"), pictures_.Find("Ui/input")};
    BG_ = &cell.AddComponent<engine::gfx::Image>(BGSprites_[1], engine::gfx::ImageType::Sliced);
    cell.AddComponent<engine::gfx::Button>().onClick().AddListener([this] { OnBuy(); });
    GiftIcon_ = &ui::Picture(cell, pictures_, art::GiftPictureName(0), {kIconSize, kIconSize});
    GiftIcon_->SetPreserveAspect(true);
    // The icon lies over the cell's button, so it must not take the taps meant for it.
    GiftIcon_->SetRaycastTarget(false);
    GiftIcon_->node().SetLocalPosition({0, 22, 0});
    engine::gfx::Image& chip = ui::Picture(cell, pictures_, "Icon/chips", {26, 26});
    chip.SetRaycastTarget(false);
    chip.node().SetLocalPosition({-52, -54, 0});
    priceText_ = &ui::Label(cell, "", {110, 34}, ui::kBodyTextSize, ui::kPanelText,
                            engine::gfx::HAlign::Left);
    priceText_->node().SetLocalPosition({18, -54, 0});
}

void GiftRend::OnEnable() {
    // The lambda captures this; the id is kept so that OnDisable can take the listener out again.
    subscription_ =
        screen_.selectCell.Subscribe([this](GiftRend* selected) { SelectCell(selected); });
}

void GiftRend::OnDisable() {
    screen_.selectCell.Unsubscribe(subscription_);
}

void GiftRend::Init(const GiftVo& data) {
    data_ = data;
    GiftIcon_->SetSprite(pictures_.Find(art::GiftPictureName(data.id)));
    priceText_->SetText(FormatNumber(data.price));
}

// Sends no purchase, despite the name: it records the choice that GiftScreen::SendGift reads
// later. The pointer is stored before the event goes out, so listeners already see the new
// selection.
void GiftRend::OnBuy() {
    isSelect_ = true;
    if (GS* gs = GS::Inst().get()) gs->PlaySFX(0);
    screen_.selectedCell_ = this;
    screen_.selectCell.Raise(this);
}

void GiftRend::SelectCell(GiftRend* selected) {
    setIsSelect(selected == this);
}

void GiftRend::setIsSelect(bool on) {
    isSelect_ = on;
    BG_->SetSprite(BGSprites_[on ? 0 : 1]);
}

}  // namespace corvanta
