#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/input/pointer_event.hpp"
#include "engine/gfx/render/geometry.hpp"

namespace engine::gfx {

// Turns one pointer (mouse or a single finger) and the keyboard into widget events. Positions
// given to the Pointer* calls are canvas pixels (origin top-left, y down). SDL events are fed
// through HandleSdl(); tests may call the pointer functions directly.
class Input {
  public:
    // A press must travel this far (canvas units) before it becomes a drag.
    static constexpr float kDragThreshold = 10.f;

    explicit Input(Node& root) : root_(root) {}

    void PointerDown(Point pixel);
    void PointerMove(Point pixel);
    void PointerUp(Point pixel);
    void Scroll(Point pixel, Vec2 steps);
    // The back key: to the topmost pop-up shown with a BackCloser, else raised as backPressed.
    void Back();

    // Keyboard text and editing keys go to the focused receiver.
    // `owner` must implement TextReceiver; null clears the focus.
    void Focus(Component* owner);
    void ClearFocus() { Focus(nullptr); }
    bool HasFocus(const Component& owner) const { return focusOwner_.get() == &owner; }

    // Mouse, touch (first finger only), wheel, text and keys; Escape and the Android back key
    // are the back key. Returns true when the event was used.
    bool HandleSdl(const SDL_Event& event);

    // The back key when no pop-up shown took it.
    Event<> backPressed;

  private:
    struct Press {
        PointerEvent event;
        Handle<Component> downHandler, clickHandler, dragHandler;
        bool clickEligible = true;
        Point lastPixel;
    };

    PointerEvent MakeEvent(Point pixel) const;
    // Tells the drop handler under the pointer, if any, that the press's drag ends there.
    void Drop(Press& press, Point pixel);
    void UpdateFocus(Node* hit);

    Node& root_;
    std::optional<Press> press_;
    std::optional<SDL_FingerID> finger_;
    Point lastMouse_;
    Handle<Component> focusOwner_;
};

}  // namespace engine::gfx
