#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/table/cards/card.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/tween.hpp"
#include "engine/core/vec.hpp"
#include "engine/gfx/input/pointer_event.hpp"
#include "engine/gfx/pictures/sprite.hpp"

namespace engine::gfx {
class HorizontalLayout;
}

namespace corvanta {

class CardCell;
class SpreadCardParent;

using MeldCards = std::vector<engine::Handle<CardCell>>;

// How one table row lays its melds: card size, the step between overlapping cards and the
// spacing between melds. The step and spacing only shrink (a squeeze sticks for the run).
struct RowSettings {
    engine::Vec2 cardSizeDelta;
    std::int32_t cardsAddFactor = 0;
    std::int32_t cardsPlusAddFactor = 0;
    float spacing = 0;
};

// One table row: its meld objects side by side, left to right. Its node's name is its index.
class RECTTransform : public engine::Component {
  public:
    using TapHandler = std::function<void(SpreadCardParent&, std::int32_t position)>;
    RECTTransform(RowSettings settings, engine::gfx::HorizontalLayout& layout, TapHandler onTap);

    engine::Vec2 cardSizeDelta;
    std::int32_t cardsAddFactor_;      // "_cardsAddFactor"
    std::int32_t cardsPlusAddFactor_;  // "_cardsPlusAddFactor"
    engine::gfx::HorizontalLayout& horizotalLayout;
    float spacing() const { return spacing_; }

    std::int32_t maxWidth() const;
    std::int32_t childWidth() const;
    std::vector<SpreadCardParent*> spreadCardParentList() const;

    // Lays a new meld in this row; the cards keep their screen place and fly when flagged.
    engine::Routine SpreadCardOnTable(MeldCards list);
    // Re-lays `meld` after a card went into its list.
    engine::Routine HitCardOnTable(SpreadCardParent& meld, MeldCards list);
    void Clean();
    bool squeezed() const { return squeezed_; }

  private:
    void Adopt(SpreadCardParent& meld, const MeldCards& list);
    // Shrinks the step and the spacing until the row's melds fit; true when it had to.
    bool Squeeze(float& spacing);
    engine::Routine FinishLayout(bool squeezedNow, float spacing, bool layoutWasOff);

    float spacing_;
    bool squeezed_ = false;
    TapHandler onTap_;
};

// One meld on the table: overlapping cards, and the hit or replace marker while one shows.
class SpreadCardParent : public engine::Component, public engine::gfx::PointerUpHandler {
  public:
    SpreadCardParent(RECTTransform& row, RECTTransform::TapHandler onTap);

    RECTTransform& row() const { return row_; }
    std::vector<CardCell*> playerCardList() const;
    engine::Vec3 getPos(std::size_t k) const;
    float getWidth(std::size_t count, std::int32_t step) const;
    void ReSizeParent();
    void ResetCards(bool isDirect);
    void DisableIndication();
    // The replace marker: the joker at `k` grows a little.
    void GrowJoker(std::size_t k);
    // A tap at `worldPoint`: with two ends offered the right half means the end.
    void onHitOptionClick(engine::Vec3 worldPoint);
    void OnPointerUp(const engine::gfx::PointerEvent& event) override;
    // A gold mark with a plus over the meld's start (`atEnd` false) or its end.
    void AddMarker(bool atEnd, engine::gfx::SpriteRef glow, engine::gfx::SpriteRef disc);
    std::vector<engine::Node*> markers() const;

    std::int32_t meldIndex = 0;
    bool hintIndicator = false;
    bool isJokerReplace = false;
    CardRef hitCard;
    std::vector<std::int32_t> hitIndexes;
    std::int32_t prevChildCount = -1;

  protected:
    void LateUpdate() override;

  private:
    RECTTransform& row_;
    RECTTransform::TapHandler onTap_;
    engine::Tween grow_;
};

}  // namespace corvanta
