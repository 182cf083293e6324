/*
 * Routes pointer, wheel and key input to components found by walking up from the node under the
 * pointer. A press is captured: PointerDown picks the down, click and drag handlers once and keeps
 * them in press_, and PointerMove and PointerUp then talk to those, whatever lies under the
 * pointer by then. Stored handlers are resolved again through Live before they are called, since
 * an earlier callback may have disabled a component or ended the press. HandleSdl translates SDL
 * events into these calls and uses finger_ to keep touch and mouse apart; text and keys go to
 * focusOwner_, which a press sets by the same upward walk.
 */
#include "engine/gfx/input/input.hpp"

#include <cmath>

#include "engine/core/component.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/input/raycast.hpp"
#include "engine/gfx/render/renderer.hpp"
#include "engine/gfx/scene/canvas_space.hpp"

namespace engine::gfx {

namespace {

// The nearest active component at or above `node` implementing interface I.
template <class I>
Component* FindHandler(Node* node) {
    // An inactive component does not stop the walk, so the event passes on to the next one up. The
    // result is a Component rather than an I, so that it can be stored in a handle and compared by
    // identity.
    for (Node* n = node; n; n = n->parent()) {
        for (std::size_t i = 0; i < n->componentCount(); ++i) {
            Component& c = n->component(i);
            if (dynamic_cast<I*>(&c) && c.isActiveAndEnabled()) return &c;
        }
    }
    return nullptr;
}

// Resolves a stored handle at the moment of the call. Null also when the component lacks I:
// PointerUp asks the down handler for PointerUpHandler, which it need not implement.
template <class I>
I* Live(const Handle<Component>& handle) {
    Component* c = handle.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

}  // namespace

// The key counts as taken once a closer is found, even if its Close does nothing; backPressed is
// then not raised.
void Input::Back() {
    if (const BackCloser* topmost = TopmostBackCloser(root_)) {
        topmost->Close();
        return;
    }
    backPressed.Raise();
}

// Fills only what follows from the pixel. Press, drag and scroll fields keep their defaults for
// the caller to set.
PointerEvent Input::MakeEvent(Point pixel) const {
    PointerEvent event;
    event.position = CanvasPixelToScreen(pixel);
    event.worldPosition = CanvasPixelToWorld(pixel);
    event.hit = Handle<Node>(Raycast(root_, pixel));
    return event;
}

void Input::Focus(Component* owner) {
    // A component that takes no text is treated as null, so it clears the focus.
    if (owner && !dynamic_cast<TextReceiver*>(owner)) owner = nullptr;
    if (owner == focusOwner_.get()) return;
    // The old receiver is told while HasFocus still holds for it, the new one after focusOwner_
    // has changed.
    if (auto* old = Live<TextReceiver>(focusOwner_)) old->OnFocus(false);
    focusOwner_ = Handle<Component>(owner);
    if (auto* now = Live<TextReceiver>(focusOwner_)) {
        SDL_StartTextInput();
        now->OnFocus(true);
    } else {
        SDL_StopTextInput();
    }
}

void Input::UpdateFocus(Node* hit) {
    // A press on something with no receiver above it finds null and so takes the focus away.
    Focus(FindHandler<TextReceiver>(hit));
}

void Input::PointerDown(Point pixel) {
    if (press_) return;  // one pointer at a time
    Press press;
    press.event = MakeEvent(pixel);
    press.event.pressPosition = press.event.position;
    press.lastPixel = pixel;
    Node* hit = press.event.hit.get();
    UpdateFocus(hit);
    press.downHandler = Handle<Component>(FindHandler<PointerDownHandler>(hit));
    press.clickHandler = Handle<Component>(FindHandler<PointerClickHandler>(hit));
    press.dragHandler = Handle<Component>(FindHandler<DragHandler>(hit));
    // The down handler is preferred; the click handler counts as pressed only when there is none.
    Component* pressed = press.downHandler ? press.downHandler.get() : press.clickHandler.get();
    press.event.pressed = pressed ? Handle<Node>(pressed->node()) : Handle<Node>();
    // Stored before the callback, so a handler that calls back into Input finds the press already
    // under way.
    press_ = std::move(press);
    if (auto* down = Live<PointerDownHandler>(press_->downHandler))
        down->OnPointerDown(press_->event);
}

void Input::PointerMove(Point pixel) {
    if (!press_) return;
    Press& press = *press_;
    const PointerEvent now = MakeEvent(pixel);
    // Must be taken before position is overwritten, since it is the step from the previous event.
    press.event.delta = now.position - press.event.position;
    press.event.position = now.position;
    press.event.worldPosition = now.worldPosition;
    press.event.hit = now.hit;
    press.lastPixel = pixel;

    auto* drag = Live<DragHandler>(press.dragHandler);
    if (!drag) return;
    if (!press.event.dragging) {
        // Measured in a straight line from where the press began, not along the path. After two
        // moves of 6 to the right the first stays below 10 and the second reaches 12 and begins
        // the drag; delta is then 6, not 12.
        const Vec2 moved = press.event.position - press.event.pressPosition;
        if (std::hypot(moved.x, moved.y) < kDragThreshold) return;
        press.event.dragging = true;
        // A drag taken by another handler (a list behind a button) ends the press of the first.
        if (press.dragHandler.get() != press.downHandler.get() &&
            press.dragHandler.get() != press.clickHandler.get()) {
            // The first handler gets its up now and is forgotten, so PointerUp does not send it
            // another. If the drag handler is itself the down or click handler, this is skipped
            // and a click stays possible.
            press.clickEligible = false;
            if (auto* up = Live<PointerUpHandler>(press.downHandler)) up->OnPointerUp(press.event);
            press.downHandler = nullptr;
        }
        drag->OnBeginDrag(press.event);
        // OnBeginDrag may end the press through a call into Input, which would leave `press`
        // dangling; from here on press_ is tested and read afresh.
        if (!press_) return;
        drag = Live<DragHandler>(press_->dragHandler);
        if (!drag) return;
    }
    drag->OnDrag(press_->event);
}

void Input::PointerUp(Point pixel) {
    if (!press_) return;
    // A release at a new place counts as a move first, so hit and position are current and a quick
    // flick can still begin its drag.
    if (!(pixel == press_->lastPixel)) PointerMove(pixel);
    if (!press_) return;
    // Taken out of press_ before any callback, so a handler can start a new press without
    // disturbing this one.
    Press press = std::move(*press_);
    press_.reset();
    press.event.delta = {};
    if (auto* up = Live<PointerUpHandler>(press.downHandler)) up->OnPointerUp(press.event);
    // Compares handlers, not nodes: pressing one child of a button and releasing on another still
    // clicks, as both lead up to the same handler.
    if (press.clickEligible && press.clickHandler &&
        FindHandler<PointerClickHandler>(press.event.hit.get()) == press.clickHandler.get()) {
        if (auto* click = Live<PointerClickHandler>(press.clickHandler))
            click->OnPointerClick(press.event);
    }
    if (press.event.dragging) {
        // Has to precede OnEndDrag, which reads the dropTarget set here.
        Drop(press, pixel);
        if (auto* drag = Live<DragHandler>(press.dragHandler)) drag->OnEndDrag(press.event);
    }
}

void Input::Drop(Press& press, Point pixel) {
    Component* dragger = press.dragHandler.get();
    if (!dragger) return;
    Node& dragged = dragger->node();
    // Casts again instead of using event.hit, because the dragged node may lie under the pointer
    // and hide the target.
    Component* target = FindHandler<DropHandler>(Raycast(root_, pixel, &dragged));
    auto* handler = dynamic_cast<DropHandler*>(target);
    if (!handler) return;
    press.event.dropTarget = Handle<Node>(target->node());
    handler->OnDrop(dragged, press.event);
}

// Needs no press and captures nothing: each wheel step goes to whatever is under the pixel now.
void Input::Scroll(Point pixel, Vec2 steps) {
    PointerEvent event = MakeEvent(pixel);
    event.scrollDelta = steps;
    if (auto* handler = dynamic_cast<ScrollHandler*>(FindHandler<ScrollHandler>(event.hit.get()))) {
        handler->OnScroll(event);
    }
}

bool Input::HandleSdl(const SDL_Event& e) {
    // With a logical size set, SDL already reports mouse positions in canvas units and finger
    // positions as fractions of the canvas.
    auto finger = [&](const SDL_TouchFingerEvent& f) {
        return Point{f.x * static_cast<float>(kCanvasWidth),
                     f.y * static_cast<float>(kCanvasHeight)};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also sends mouse events made from touches, marked SDL_TOUCH_MOUSEID; taking them
            // would handle a touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                finger_)
                return false;
            lastMouse_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            e.type == SDL_MOUSEBUTTONDOWN ? PointerDown(lastMouse_) : PointerUp(lastMouse_);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) return false;
            lastMouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            PointerMove(lastMouse_);
            return true;
        case SDL_MOUSEWHEEL:
            // The wheel goes to the last position noted by a button or motion event.
            Scroll(lastMouse_, {e.wheel.preciseX, e.wheel.preciseY});
            return true;
        case SDL_FINGERDOWN:
            // Also refused while the mouse holds a press, so a finger cannot move or end it.
            if (finger_ || press_) return false;
            finger_ = e.tfinger.fingerId;
            PointerDown(finger(e.tfinger));
            return true;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so motion of an untracked finger is ignored here, as
            // is its release below.
            if (finger_ != e.tfinger.fingerId) return false;
            PointerMove(finger(e.tfinger));
            return true;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) return false;
            finger_.reset();
            PointerUp(finger(e.tfinger));
            return true;
        case SDL_TEXTINPUT:
            if (auto* receiver = Live<TextReceiver>(focusOwner_)) {
                receiver->OnTextInput(e.text.text);
                return true;
            }
            return false;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                // A held key is one press: its repeats would close one pop-up after another.
                if (e.key.repeat == 0) Back();
                return true;
            }
            if (auto* receiver = Live<TextReceiver>(focusOwner_)) {
                // The receiver gives up the focus by returning false, but the key still counts as
                // used.
                if (!receiver->OnKey(e.key.keysym.sym, (e.key.keysym.mod & KMOD_CTRL) != 0))
                    ClearFocus();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine::gfx
