/*
 * Runs one card on the table: its face, its raised or lowered state, and the drag that reorders
 * the hand. A tap does not move the card directly; it goes to the session as an action, and cells
 * with their handler on answer the session's event by raising or lowering themselves. A drag moves
 * the card at once and swaps it with a neighbour each time it passes one, and its end lowers the
 * cards and has the table regroup. Most input is ignored while cards are being dealt or the
 * handler is off.
 */
#include "client/table/screen/card_cell.hpp"

#include <algorithm>

#include "client/session/manager/gs.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

CardCell::CardCell(PlayUI& table, engine::gfx::Image& image, engine::gfx::Button& button)
    : table_(table), image_(image), button_(button), fix_y(table::kHandBaseY) {}

void CardCell::SET_CARDS(const std::string& code) {
    card_ = MakeCard(code);
    // A code that cannot be read stays a face-down card that no rule counts.
    if (!card_) card_ = MakeCard("0-j-0");
    node().SetName(code);
}

void CardCell::Bind(CardRef card) {
    card_ = std::move(card);
    node().SetName(card_->card_name);
}

// `handler_` records what is wanted and outlives a disable, so OnEnable() can subscribe again from
// it.
void CardCell::SetHandler(bool on) {
    if (handler_ == on) return;
    handler_ = on;
    if (on) {
        Subscribe();
    } else {
        Unsubscribe();
    }
}

void CardCell::SetButton(bool on) {
    if (auto* button = button_.get()) button->node().SetActive(on);
}

bool CardCell::buttonOn() const {
    auto* button = button_.get();
    return button && button->node().activeSelf();
}

void CardCell::Subscribe() {
    // An id of 0 means not subscribed; the test keeps a second call from adding a second listener,
    // which would toggle the card twice.
    if (GS* gs = GS::Inst().get(); gs && upDown_ == 0) {
        upDown_ = gs->OnCardUpDownAction.Subscribe(
            [this](const std::string& name, const std::string& action) {
                CardUpDownGesture(name, action);
            });
    }
}

void CardCell::Unsubscribe() {
    if (GS* gs = GS::Inst().get(); gs && upDown_ != 0) gs->OnCardUpDownAction.Unsubscribe(upDown_);
    upDown_ = 0;
}

void CardCell::OnEnable() {
    if (GS* gs = GS::Inst().get()) {
        style_ = gs->OnChangeCardSprite.Subscribe([this] { StartRoutine(ChangeStyle()); });
    }
    if (handler_) Subscribe();
}

void CardCell::OnDisable() {
    Unsubscribe();
    if (GS* gs = GS::Inst().get()) gs->OnChangeCardSprite.Unsubscribe(style_);
    style_ = 0;
}

void CardCell::OnDestroy() {
    OnDisable();
}

void CardCell::ShowFace() {
    faceShown_ = true;
    if (auto* image = image_.get()) {
        image->SetSprite(table_.context().pictures.Find(
            card_->card_sprite(table_.gs().state().card_selection_index)));
    }
}

void CardCell::SetAlpha(float alpha) {
    if (auto* image = image_.get()) {
        engine::gfx::Color colour = image->color();
        // Clamped to 0..1 and rounded to the nearest byte: 0.5 gives 127.5 + 0.5, which is 128.
        colour.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255 + 0.5f);
        image->SetColor(colour);
    }
}

engine::Routine CardCell::ChangeStyle() {
    // A card whose face was never shown has no style to change. For the others the picture is
    // swapped at half alpha, so the fade down must last as long as the wait, 0.2 s.
    if (!faceShown_) co_return;
    engine::Tween::Value(node(), 1, 0.5f, 0.2, [this](float a) { SetAlpha(a); });
    co_await engine::WaitRealtime(0.2);
    ShowFace();
    engine::Tween::Value(node(), 0.5f, 1, 0.3, [this](float a) { SetAlpha(a); });
}

void CardCell::SetSelectedTint(bool selected) {
    if (auto* image = image_.get()) {
        const engine::gfx::Color tint = table_.cardColor(selected);
        // Keeps the current alpha, so a tint set during the style fade does not make the card jump
        // to opaque.
        image->SetColor({tint.r, tint.g, tint.b, image->color().a});
    }
}

void CardCell::CardUpDownGesture(const std::string& cardname, const std::string& forceFullAction) {
    if (!handler_) return;
    // "down" lowers each listening card whatever the name says, "up" raises just the named one,
    // and any other action toggles the named one.
    if (forceFullAction == "down") {
        CardDOWN();
    } else if (forceFullAction == "up") {
        if (cardname == code()) CardUP();
    } else if (cardname == code()) {
        if (isCardUp) {
            CardDOWN();
        } else {
            CardUP();
        }
    }
}

void CardCell::updateCardPosition(float y) {
    // Reads x afresh on each tween step, so a sideways move made meanwhile is kept.
    const engine::Vec3 at = node().localPosition();
    node().SetLocalPosition({at.x, y, at.z});
}

void CardCell::MoveHeight(float from, float to) {
    // Two height tweens at once would fight over y, so the running one is dropped first.
    heightTween_.Cancel();
    heightTween_ =
        engine::Tween::Value(node(), from, to, 0.1, [this](float y) { updateCardPosition(y); });
}

void CardCell::CardUP() {
    GS& gs = table_.gs();
    isCardUp = true;
    // The shared counter grows with each raise, so the cards keep the order in which they were
    // raised.
    card_->upOrder = gs.state().upOrder++;
    SetSelectedTint(true);
    MoveHeight(fix_y, fix_y + table::kRaise);
    table_.showPlayOption(false);
}

void CardCell::CardDOWN() {
    // Cleared before the early return, because a drag tints a card without raising it.
    SetSelectedTint(false);
    if (!isCardUp) return;
    isCardUp = false;
    MoveHeight(fix_y + table::kRaise, fix_y);
    table_.showPlayOption(false);
}

// Clears the raised state without moving the card; its height is left to the caller.
void CardCell::UnSubscribeCard() {
    isCardUp = false;
    SetButton(false);
    SetSelectedTint(false);
    SetHandler(false);
}

float CardCell::leftPointX() const {
    return node().localPosition().x - node().size().x / 2;
}
float CardCell::rightPointX() const {
    return node().localPosition().x + node().size().x / 2;
}

void CardCell::OnCardButtonClick() {
    if (!table_.cardTaken && table_.userTurn && !table_.isDistributing && !table_.resultDeclared) {
        table_.TakeCardFromDeck(1);
    }
}

engine::Vec3 CardCell::TablePoint(const engine::gfx::PointerEvent& event) const {
    // DragTo() writes this point into the card's local position, so the hand's parent has to line
    // up with the table's space.
    return table_.node().InverseTransformPoint(event.worldPosition);
}

// A release toggles the card; a drag released over the open pile reaches the table as a drop.
void CardCell::OnPointerUp(const engine::gfx::PointerEvent&) {
    Toggle();
}

void CardCell::Toggle() {
    if (table_.isDistributing || !handler_) return;
    // The empty action selects the toggle branch in CardUpDownGesture().
    table_.gs().CardUpDownAction(code(), "");
}

void CardCell::Release(engine::Vec3 point) {
    if (table_.isDistributing || !handler_) return;
    Toggle();
    table_.DropOnOpenPile(*this, point);
}

void CardCell::OnBeginDrag(const engine::gfx::PointerEvent&) {
    BeginDrag();
}

void CardCell::OnDrag(const engine::gfx::PointerEvent& event) {
    DragTo(TablePoint(event), event.delta.x);
}

void CardCell::OnEndDrag(const engine::gfx::PointerEvent&) {
    EndDrag();
}

void CardCell::FindNeighbours() {
    const std::vector<CardCell*> hand = table_.UserCards();
    // `sourceIndex` is a sibling index used on the table's hand list, so both must keep the same
    // order. At either end of the hand the missing neighbour is null.
    preCard = sourceIndex > 0 && sourceIndex - 1 < hand.size() ? hand[sourceIndex - 1] : nullptr;
    nextCard = sourceIndex + 1 < hand.size() ? hand[sourceIndex + 1] : nullptr;
}

void CardCell::BeginDrag() {
    if (table_.isDistributing || !handler_) return;
    dragging_ = true;
    SetSelectedTint(true);
    sourceIndex = node().GetSiblingIndex();
    FindNeighbours();
}

void CardCell::DragTo(engine::Vec3 point, float horizontalMove) {
    if (!dragging_) return;
    // A height tween still running would pull y away from the pointer.
    heightTween_.Cancel();
    // The card can be lifted but not pulled below its resting height; once the result is declared
    // it only slides sideways.
    const float y = table_.resultDeclared ? fix_y : std::max(point.y, fix_y);
    node().SetLocalPosition({point.x, y, node().localPosition().z});
    const float half = node().size().x / 2;
    const float x = node().localPosition().x;
    if (horizontalMove < 0) {
        CardCell* left = preCard.get();
        // At most one swap happens per event. With a gap of 60 and the left neighbour at 100,
        // reaching 98 while moving left swaps them and puts the neighbour at 160, so going back
        // needs a move to 160 and small jitters do not flip the pair. More than half a card past
        // the hand's edge nothing swaps.
        if (point.x >= table::kHandLeftX - half && left && x <= left->node().localPosition().x)
            SwapLeft();
    } else {
        CardCell* right = nextCard.get();
        if (point.x <= table::kHandRightX + half && right && x >= right->node().localPosition().x)
            SwapRight();
    }
}

void CardCell::SwapLeft() {
    // The caller has checked that the neighbour exists. The index must change after the swap and
    // before FindNeighbours(), which looks up the new neighbours from it.
    CardCell* left = preCard.get();
    table_.SwapHandCards(sourceIndex - 1, sourceIndex);
    const engine::Vec3 at = left->node().localPosition();
    left->node().SetLocalPosition({at.x + table_.cardGapVal, at.y, at.z});
    --sourceIndex;
    FindNeighbours();
}

void CardCell::SwapRight() {
    CardCell* right = nextCard.get();
    table_.SwapHandCards(sourceIndex, sourceIndex + 1);
    const engine::Vec3 at = right->node().localPosition();
    right->node().SetLocalPosition({at.x - table_.cardGapVal, at.y, at.z});
    ++sourceIndex;
    FindNeighbours();
}

void CardCell::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    SetSelectedTint(false);
    // Sent as "down", so cards raised before the drag are lowered too; the regrouping comes last,
    // when the drag state is cleared.
    table_.gs().CardUpDownAction(code(), "down");
    sourceIndex = 0;
    preCard = nullptr;
    nextCard = nullptr;
    table_.ReAssignGroups(0.1f);
}

}  // namespace corvanta
