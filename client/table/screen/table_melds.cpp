// Table rows and meld objects: where each meld's cards sit, how a row squeezes, the markers.
#include "client/table/screen/table_melds.hpp"

#include <algorithm>

#include "client/table/screen/card_cell.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/widgets/horizontal_layout.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {
namespace {

constexpr double kFly = 0.5;
constexpr const char* kMarkerTag = "HitCard";

// Position of `card` among the cards of its parent. Other children, such as hit markers, are not
// counted: with card, marker, card the last one has index 1, which is the `k` that getPos expects.
// The card must have a parent.
std::size_t CardChildIndex(const CardCell& card) {
    const engine::Node& parent = *card.node().parent();
    std::size_t index = 0;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        const engine::Node& child = parent.child(i);
        if (&child == &card.node()) return index;
        if (child.GetComponent<CardCell>()) ++index;
    }
    return index;
}

}  // namespace

RECTTransform::RECTTransform(RowSettings settings, engine::gfx::HorizontalLayout& layout,
                             TapHandler onTap)
    : cardSizeDelta(settings.cardSizeDelta),
      cardsAddFactor_(settings.cardsAddFactor),
      cardsPlusAddFactor_(settings.cardsPlusAddFactor),
      horizotalLayout(layout),
      spacing_(settings.spacing),
      onTap_(std::move(onTap)) {}

// Keeps a sixth of the row's height free. Both sides are cut to whole units first, so a row of 770
// by 165 gives 770 - 27 = 743.
std::int32_t RECTTransform::maxWidth() const {
    const engine::Vec2 size = node().size();
    return static_cast<std::int32_t>(size.x) - static_cast<std::int32_t>(size.y) / 6;
}

std::int32_t RECTTransform::childWidth() const {
    float sum = 0;
    for (SpreadCardParent* meld : spreadCardParentList()) sum += meld->node().size().x;
    return cardsAddFactor_ + static_cast<std::int32_t>(sum);
}

// Child order is the left-to-right order of the melds. The result is a fresh list, so callers may
// destroy melds while walking it.
std::vector<SpreadCardParent*> RECTTransform::spreadCardParentList() const {
    std::vector<SpreadCardParent*> out;
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        engine::Node& child = node().child(i);
        if (!child.activeSelf() || child.destroyRequested()) continue;
        if (auto* meld = child.GetComponent<SpreadCardParent>()) out.push_back(meld);
    }
    return out;
}

void RECTTransform::Adopt(SpreadCardParent& meld, const MeldCards& list) {
    for (const auto& handle : list) {
        CardCell* card = handle.get();
        if (!card) continue;
        engine::Node& cardNode = card->node();
        // An older flight must stop first, or it would keep moving the card towards a slot in its
        // former parent.
        engine::Tween::CancelAll(cardNode);
        const engine::Vec3 at = cardNode.position();
        cardNode.SetSize(cardSizeDelta);
        cardNode.SetLocalScale({1, 1, 1});
        cardNode.SetParent(meld.node(), false);
        // Sending each card to the end in turn leaves the children in list order, and that order
        // decides the slots. For a meld B C that takes A in front, the list A B C ends as A B C.
        cardNode.SetAsLastSibling();
        // Restores the place saved before the parent changed, so a flagged card flies from where
        // the player last saw it.
        cardNode.SetPosition(at);
        card->UnSubscribeCard();
        // Taps on a table card belong to its meld.
        card->card_img().SetRaycastTarget(false);
    }
}

// Takes 1 off the step and 2 off the spacing per pass. Two melds of 3 cards with step 30, extra 60
// and spacing 20 need 2 * 180 + 20 = 380; in a row of 370 one pass gives 2 * 176 + 18 = 370, which
// fits. The step changes on the row at once, but the spacing goes only to the caller's variable
// until FinishLayout stores it.
bool RECTTransform::Squeeze(float& spacing) {
    const std::vector<SpreadCardParent*> melds = spreadCardParentList();
    auto used = [&] {
        float sum = 0;
        for (SpreadCardParent* meld : melds) {
            // Measured as laid out: the meld objects hold their cards and markers only.
            sum += meld->getWidth(meld->playerCardList().size(), cardsAddFactor_);
        }
        if (melds.size() > 1) sum += spacing * static_cast<float>(melds.size() - 1);
        return sum;
    };
    bool squeezedNow = false;
    // A step below 1 would stack the cards; past that the row simply overflows.
    while (static_cast<float>(maxWidth()) < used() && cardsAddFactor_ > 1) {
        --cardsAddFactor_;
        spacing -= 2;
        squeezedNow = true;
    }
    squeezed_ = squeezed_ || squeezedNow;
    return squeezedNow;
}

engine::Routine RECTTransform::SpreadCardOnTable(MeldCards list) {
    engine::Node& meldNode = node().AddChild("Meld");
    // With the pivot on the left edge, x = 0 is where the first card begins and the meld grows to
    // the right.
    meldNode.SetPivot({0, 0.5f});
    meldNode.SetSize({0, cardSizeDelta.y});
    auto& tapArea = meldNode.AddComponent<engine::gfx::Image>();
    // Nearly invisible, but it gives the meld a surface for taps, since the cards' own images stop
    // taking them in Adopt.
    tapArea.SetColor(engine::gfx::Color::Rgb(0x000000, 1));
    SpreadCardParent& meld = meldNode.AddComponent<SpreadCardParent>(*this, onTap_);
    meld.ReSizeParent();
    // The empty meld gets its place in the row before cards are hung on it; the second pass below
    // follows once the real width is known.
    horizotalLayout.Arrange();
    Adopt(meld, list);
    float spacing = spacing_;
    const bool squeezedNow = Squeeze(spacing);
    meld.ReSizeParent();
    horizotalLayout.Arrange();
    std::size_t k = 0;
    for (CardCell* card : meld.playerCardList()) {
        const engine::Vec3 slot = meld.getPos(k++);
        if (card->cardAnimate) {
            engine::Handle<CardCell> handle(*card);
            engine::Handle<SpreadCardParent> owner(meld);
            engine::Tween::MoveLocal(card->node(), slot, kFly)
                .SetEase(engine::Ease::OutExpo)
                .OnComplete([handle, owner] {
                    CardCell* c = handle.get();
                    SpreadCardParent* m = owner.get();
                    if (c && m && c->node().parent() == &m->node()) {
                        // The slot is worked out again on landing, because the step or the card
                        // order may have changed during the flight. A card that has since moved to
                        // another parent is left alone.
                        c->node().SetLocalPosition(m->getPos(CardChildIndex(*c)));
                    }
                });
            // After a squeeze the flag stays set, so that ResetCards in FinishLayout starts a new
            // flight; with the flag cleared it would cancel this one and snap the card into place.
            if (!squeezedNow) card->cardAnimate = false;
        } else {
            card->node().SetLocalPosition(slot);
        }
    }
    co_await FinishLayout(squeezedNow, spacing, false);
}

engine::Routine RECTTransform::HitCardOnTable(SpreadCardParent& meld, MeldCards list) {
    // Keeps the row from re-arranging while the meld is resized and its cards start to move;
    // FinishLayout turns it on again a frame later.
    horizotalLayout.SetEnabled(false);
    Adopt(meld, list);
    float spacing = spacing_;
    const bool squeezedNow = Squeeze(spacing);
    meld.ReSizeParent();
    std::size_t k = 0;
    for (CardCell* card : meld.playerCardList()) {
        const engine::Vec3 slot = meld.getPos(k++);
        if (card->cardAnimate) {
            engine::Tween::MoveLocal(card->node(), slot, kFly).SetEase(engine::Ease::OutExpo);
            if (!squeezedNow) card->cardAnimate = false;
        } else {
            card->node().SetLocalPosition(slot);
        }
    }
    co_await FinishLayout(squeezedNow, spacing, true);
}

engine::Routine RECTTransform::FinishLayout(bool squeezedNow, float spacing, bool layoutWasOff) {
    co_await engine::NextFrame();
    if (layoutWasOff) horizotalLayout.SetEnabled(true);
    // Without a squeeze the step and spacing are unchanged, so the other melds need no new layout.
    if (!squeezedNow) co_return;
    spacing_ = spacing;
    horizotalLayout.SetSpacing(spacing);
    // The step is shared by the whole row, so every listed meld needs a new width and new card
    // slots, and Arrange must come after the widths are set.
    for (SpreadCardParent* each : spreadCardParentList()) {
        each->ReSizeParent();
        each->ResetCards(false);
    }
    horizotalLayout.Arrange();
}

void RECTTransform::Clean() {
    for (SpreadCardParent* meld : spreadCardParentList()) engine::Destroy(meld->node());
}

SpreadCardParent::SpreadCardParent(RECTTransform& row, RECTTransform::TapHandler onTap)
    : row_(row), onTap_(std::move(onTap)) {}

std::vector<CardCell*> SpreadCardParent::playerCardList() const {
    std::vector<CardCell*> out;
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        engine::Node& child = node().child(i);
        if (child.destroyRequested()) continue;
        if (auto* card = child.GetComponent<CardCell>()) out.push_back(card);
    }
    return out;
}

// Centre of card `k`, measured from the meld's left edge. With cards 60 wide and a step of 30,
// card 2 sits at 30 + 2 * 30 = 90.
engine::Vec3 SpreadCardParent::getPos(std::size_t k) const {
    return {row_.cardSizeDelta.x * 0.5f +
                static_cast<float>(k) * static_cast<float>(row_.cardsAddFactor_),
            0, 0};
}

// One step, then `step` per card, then the row's fixed extra: 3 cards at step 30 with an extra of
// 60 give 30 + 90 + 60 = 180.
float SpreadCardParent::getWidth(std::size_t count, std::int32_t step) const {
    return static_cast<float>(row_.cardsAddFactor_ + static_cast<std::int32_t>(count) * step +
                              row_.cardsPlusAddFactor_);
}

void SpreadCardParent::ReSizeParent() {
    const std::size_t cards = playerCardList().size();
    node().SetSize({getWidth(cards, row_.cardsAddFactor_), node().size().y});
}

// Uses up the flight flag: a flagged card flies once and snaps on later calls. `isDirect` snaps
// all cards and leaves their flags as they were.
void SpreadCardParent::ResetCards(bool isDirect) {
    std::size_t k = 0;
    for (CardCell* card : playerCardList()) {
        const engine::Vec3 slot = getPos(k++);
        if (isDirect || !card->cardAnimate) {
            engine::Tween::CancelAll(card->node());
            card->node().SetLocalPosition(slot);
        } else {
            card->cardAnimate = false;
            engine::Tween::MoveLocal(card->node(), slot, kFly).SetEase(engine::Ease::OutExpo);
        }
    }
}

std::vector<engine::Node*> SpreadCardParent::markers() const {
    std::vector<engine::Node*> out;
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        engine::Node& child = node().child(i);
        if (!child.destroyRequested() && child.tag() == kMarkerTag) out.push_back(&child);
    }
    return out;
}

void SpreadCardParent::AddMarker(bool atEnd, engine::gfx::SpriteRef glow,
                                 engine::gfx::SpriteRef disc) {
    const engine::Vec2 card = row_.cardSizeDelta;
    // Drawn over the end card so a neighbouring meld cannot hide it.
    engine::Node& marker = node().AddChild(atEnd ? "HitEnd" : "HitStart");
    marker.SetTag(kMarkerTag);
    marker.SetSize({card.x * 0.5f, card.y});
    // Flush with the meld's edge: for a width of 180 and cards 60 wide, the marker is 30 wide and
    // centred at 15 or 165. The meld's size must be up to date before this is called.
    marker.SetLocalPosition({atEnd ? node().size().x - card.x * 0.25f : card.x * 0.25f, 0, 0});
    auto& tint =
        marker.AddComponent<engine::gfx::Image>(std::move(glow), engine::gfx::ImageType::Sliced);
    tint.SetColor(engine::gfx::Color::Rgb(0xf2c14e, 120));
    tint.SetRaycastTarget(false);
    engine::Node& plus = marker.AddChild("Plus");
    const float size = std::max(26.f, card.x * 0.42f);
    plus.SetSize({size, size});
    plus.SetLocalPosition({0, card.y / 2, 0});
    auto& dot = plus.AddComponent<engine::gfx::Image>(std::move(disc));
    dot.SetColor(engine::gfx::Color::Rgb(0xf2c14e));
    dot.SetRaycastTarget(false);
    engine::Node& bar = plus.AddChild("H");
    bar.SetSize({size * 0.55f, size * 0.14f});
    bar.AddComponent<engine::gfx::Image>().SetColor(engine::gfx::Color::Rgb(0x3a2a00));
    engine::Node& upright = plus.AddChild("V");
    upright.SetSize({size * 0.14f, size * 0.55f});
    upright.AddComponent<engine::gfx::Image>().SetColor(engine::gfx::Color::Rgb(0x3a2a00));
}

void SpreadCardParent::GrowJoker(std::size_t k) {
    const std::vector<CardCell*> cards = playerCardList();
    // An index past the last card is ignored. The tween is kept so DisableIndication can stop it.
    if (k < cards.size()) grow_ = engine::Tween::Scale(cards[k]->node(), {1.1f, 1.1f, 1}, 0.3);
}

void SpreadCardParent::DisableIndication() {
    hintIndicator = false;
    // Stopped before the scales are reset, or the tween would go on enlarging the joker.
    grow_.Cancel();
    for (CardCell* card : playerCardList()) {
        if (card->node().localScale().x != 1) card->node().SetLocalScale({1, 1, 1});
    }
    for (engine::Node* marker : markers()) engine::Destroy(*marker);
}

void SpreadCardParent::onHitOptionClick(engine::Vec3 worldPoint) {
    if (!hintIndicator || hitIndexes.empty()) return;
    // A joker replacement always takes the first index. With two ends offered on a meld 180 wide,
    // a tap at local x 120 is past 90 and picks the second.
    std::int32_t position = hitIndexes[0];
    if (!isJokerReplace && hitIndexes.size() > 1) {
        const engine::Vec3 local = node().InverseTransformPoint(worldPoint);
        // The meld's pivot is its left edge.
        if (local.x > node().size().x / 2) position = hitIndexes[1];
    }
    // The hint is cleared before the handler runs, so the handler sees the meld without an active
    // hint and a repeated tap is ignored.
    DisableIndication();
    if (onTap_) onTap_(*this, position);
}

void SpreadCardParent::OnPointerUp(const engine::gfx::PointerEvent& event) {
    onHitOptionClick(event.worldPosition);
}

// Removes the meld once its last card has left, even if markers remain. The cards are looked up
// only when the child count changes; the starting value of -1 makes the first pass check as well.
void SpreadCardParent::LateUpdate() {
    const auto count = static_cast<std::int32_t>(node().childCount());
    if (count == prevChildCount) return;
    prevChildCount = count;
    if (playerCardList().empty()) engine::Destroy(node());
}

}  // namespace corvanta
