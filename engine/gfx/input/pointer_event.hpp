#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/core/vec.hpp"

namespace engine::gfx {

// One pointer's state as handed to handlers. Positions are in canvas units: `position` from
// the screen's lower-left corner (y up), `worldPosition` in the root canvas's space.
struct PointerEvent {
    Vec2 position;
    Vec3 worldPosition;
    Vec2 delta;          // since the previous event of this press
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel steps, y positive away from the player
    Handle<Node> hit;    // what the ray under the pointer hits now
    Handle<Node> pressed;
    // On the end of a drag: the node whose drop handler was told of it, null if none was.
    Handle<Node> dropTarget;
    bool dragging = false;
};

// Widgets implement the interfaces for the events they want. An event goes to the nearest
// node, from the hit upwards, whose active component implements its interface.
class PointerDownHandler {
  public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

  protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
  public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

  protected:
    ~PointerUpHandler() = default;
};

// Pressed and released on the same handler, without a drag taken by another one.
class PointerClickHandler {
  public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

  protected:
    ~PointerClickHandler() = default;
};

class DragHandler {
  public:
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}

  protected:
    ~DragHandler() = default;
};

// Told when a drag is released over it: the nearest drop handler from the node under the
// pointer upwards, the dragged node's own subtree left out of the hit test. `dragged` is the
// node of the drag handler. Runs after the press's up and click, before its end-drag.
class DropHandler {
  public:
    virtual void OnDrop(Node& dragged, const PointerEvent& event) = 0;

  protected:
    ~DropHandler() = default;
};

class ScrollHandler {
  public:
    virtual void OnScroll(const PointerEvent& event) = 0;

  protected:
    ~ScrollHandler() = default;
};

// Receives keyboard text while it has the focus (an input field).
class TextReceiver {
  public:
    virtual void OnFocus(bool focused) = 0;
    virtual void OnTextInput(const char* utf8) = 0;
    // An editing key (control: a Ctrl key is held). Returns false to give the focus up.
    virtual bool OnKey(int sdlKeycode, bool control) = 0;

  protected:
    ~TextReceiver() = default;
};

}  // namespace engine::gfx
