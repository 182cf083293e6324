#pragma once

#include <string>

#include "client/table/cards/card.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/pointer_event.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {

class PlayUI;

// One card object on the table: in the hand, on the open pile or in flight. A hand card raises
// and lowers on taps, reorders by dragging and discards when dropped on the open pile.
class CardCell : public engine::Component,
                 public engine::gfx::PointerDownHandler,
                 public engine::gfx::PointerUpHandler,
                 public engine::gfx::DragHandler {
  public:
    static constexpr const char* kTag = "CardCell";

    CardCell(PlayUI& table, engine::gfx::Image& image, engine::gfx::Button& button);

    void SET_CARDS(const std::string& code);
    // Binds the object to an existing record (a hand restored from a snapshot).
    void Bind(CardRef card);
    const CardRef& card() const { return card_; }  // "_card"
    const std::string& code() const { return card_->card_name; }

    // The handler switch: off, the card takes no touches and ignores raise broadcasts.
    void SetHandler(bool on);
    bool handlerOn() const { return handler_; }
    // The tap target of the open-pile card, a child over the card shown only while it is on.
    void SetButton(bool on);
    bool buttonOn() const;
    engine::gfx::Button& cardBtn() const { return *button_.get(); }
    engine::gfx::Image& card_img() const { return *image_.get(); }

    void OnCardButtonClick();
    void CardUpDownGesture(const std::string& cardname, const std::string& forceFullAction);
    void CardUP();
    void CardDOWN();
    void updateCardPosition(float y);
    void ShowFace();  // the face of the current style, at once
    void SetSelectedTint(bool selected);
    void SetAlpha(float alpha);
    void UnSubscribeCard();
    bool isCardUp = false;
    bool cardAnimate = false;  // flies to its place on the table instead of jumping there
    bool faceShown() const { return faceShown_; }

    // Edge marks used by the group frames, in the card's parent space.
    float leftPointX() const;
    float rightPointX() const;

    void OnPointerDown(const engine::gfx::PointerEvent&) override {}
    void OnPointerUp(const engine::gfx::PointerEvent& event) override;
    void OnBeginDrag(const engine::gfx::PointerEvent& event) override;
    void OnDrag(const engine::gfx::PointerEvent& event) override;
    void OnEndDrag(const engine::gfx::PointerEvent& event) override;

    // The drag steps with the pointer given in the table's space (tests and the view share them).
    void BeginDrag();
    void DragTo(engine::Vec3 point, float horizontalMove);
    void EndDrag();
    bool dragging() const { return dragging_; }
    // A tap: raises the card when it is down, lowers it when it is up.
    void Toggle();
    // A release at `point` (table space): toggles the raise, and discards on the open pile.
    void Release(engine::Vec3 point);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void MoveHeight(float from, float to);
    void SwapLeft();
    void SwapRight();
    void FindNeighbours();
    engine::Vec3 TablePoint(const engine::gfx::PointerEvent& event) const;
    // The style broadcast: fade to half, take the new style's face, fade back.
    engine::Routine ChangeStyle();

    PlayUI& table_;
    CardRef card_;
    engine::Handle<engine::gfx::Image> image_;
    engine::Handle<engine::gfx::Button> button_;
    bool handler_ = false;
    bool faceShown_ = false;
    bool dragging_ = false;
    float fix_y = 0;
    std::size_t sourceIndex = 0;
    engine::Handle<CardCell> preCard;
    engine::Handle<CardCell> nextCard;
    engine::SubscriptionId upDown_ = 0;
    engine::SubscriptionId style_ = 0;
    engine::Tween heightTween_;
};

}  // namespace corvanta
