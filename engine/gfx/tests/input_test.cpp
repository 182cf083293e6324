/*
 * Drives Raycast and Input with made-up pointers, touches and keys, and checks which node is hit
 * and which handlers are told, in what order. Box() builds the targets, and small handler
 * components append to a log owned by the test, so one comparison checks both the events and their
 * order. Input positions are canvas pixels with y growing downward on a 1280 x 720 canvas, while
 * nodes use world units with y growing upward and (0, 0) at pixel (640, 360).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/input/raycast.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"

namespace engine::gfx {
namespace {

// Writes down every pointer event it gets, as "down", "click", "drag" ...
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public DragHandler {
  public:
    // Keeps a reference, so the vector has to outlive the events sent to this node.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerEvent&) override { log_.push_back(node().name() + ":down"); }
    void OnPointerUp(const PointerEvent&) override { log_.push_back(node().name() + ":up"); }
    void OnPointerClick(const PointerEvent&) override { log_.push_back(node().name() + ":click"); }
    void OnBeginDrag(const PointerEvent& e) override {
        log_.push_back(node().name() + ":begin");
        lastWorld = e.worldPosition;
    }
    void OnDrag(const PointerEvent& e) override {
        log_.push_back(node().name() + ":drag");
        lastWorld = e.worldPosition;
        lastScreen = e.position;
    }
    void OnEndDrag(const PointerEvent&) override { log_.push_back(node().name() + ":end"); }

    Vec3 lastWorld;
    Vec2 lastScreen;

  private:
    std::vector<std::string>& log_;
};

// A 200 x 100 box centred at world (x, y).
Node& Box(Node& parent, const std::string& name, float x, float y) {
    Node& n = parent.AddChild(name);
    n.SetSize({200, 100});
    // The position is local to the parent, so it is the world position only while the parent sits
    // unscaled and unturned at the origin. A box at (0, 200) in a parent at (0, -200) is at world
    // (0, 0).
    n.SetLocalPosition({x, y, 0});
    // The Image is what a ray hits: with it disabled or not a ray target the box is passed over,
    // as the HiddenTopmost cases check.
    n.AddComponent<Image>();
    return n;
}

class HitTesting : public testing::Test {
  protected:
    HitTesting() {
        Box(scene.root(), "under", 0, 0);
        Box(scene.root(), "over", 50, 0);  // later sibling: drawn on top
    }
    std::string HitAt(float x, float y) {
        Node* hit = Raycast(scene.root(), {x, y});
        return hit ? hit->name() : "";
    }
    HeadlessScene scene;
};

TEST_F(HitTesting, LaterSiblingWinsWhereTheyOverlap) {
    // World (0, 0) is canvas pixel (640, 360); "under" spans x 540..740, "over" 590..790.
    EXPECT_EQ(HitAt(560, 360), "under");
    EXPECT_EQ(HitAt(700, 360), "over");
    EXPECT_EQ(HitAt(780, 360), "over");
    EXPECT_EQ(HitAt(800, 360), "");
    EXPECT_EQ(HitAt(700, 300), "") << "above both boxes";
}

TEST_F(HitTesting, NonBlockingCanvasGroupLetsRaysThrough) {
    auto& group = scene.root().Find("over")->AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt(700, 360), "under");
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0);  // invisible but still blocking, as a fading pop-up does
    EXPECT_EQ(HitAt(700, 360), "over");
}

TEST_F(HitTesting, GroupOnAParentCoversItsChildren) {
    // The panel is the last sibling, so its child would win at this pixel if the group on the
    // panel did not let the ray through to "over".
    Node& panel = scene.root().AddChild("panel");
    Box(panel, "child", 50, 0);
    panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt(700, 360), "over");
}

struct HiddenCase {
    const char* name;
    void (*hide)(Node& over);
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second such base.
class HiddenTopmost : public HitTesting, public testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTopmost, IsSkipped) {
    GetParam().hide(*scene.root().Find("over"));
    // Pixel x 700 lies in both boxes, 540..740 and 590..790, so "under" is hit only when "over" is
    // passed over.
    EXPECT_EQ(HitAt(700, 360), "under");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenTopmost,
    testing::Values(HiddenCase{"Inactive", [](Node& n) { n.SetActive(false); }},
                    HiddenCase{"ScaledToZero",
                               [](Node& n) {
                                   n.SetLocalScale({0, 0, 1});
                               }},
                    HiddenCase{"EdgeOn",
                               [](Node& n) {
                                   n.SetLocalEulerAngles({0, 90, 0});
                               }},
                    HiddenCase{"NotARayTarget",
                               [](Node& n) { n.GetComponent<Image>()->SetRaycastTarget(false); }},
                    HiddenCase{"GraphicDisabled",
                               [](Node& n) { n.GetComponent<Image>()->SetEnabled(false); }},
                    HiddenCase{"MovedAway",
                               [](Node& n) {
                                   n.SetLocalPosition({400, 0, 0});
                               }}),
    [](const testing::TestParamInfo<HiddenCase>& param) { return std::string(param.param.name); });

TEST_F(HitTesting, MaskClipsChildrenOutsideIt) {
    Node& viewport = scene.root().AddChild("viewport");
    viewport.SetSize({100, 100});
    viewport.SetLocalPosition({400, 0, 0});  // pixels 990..1090
    viewport.AddComponent<RectMask>();
    Box(viewport, "row", 0, 0);  // pixels 940..1140, wider than its mask
    EXPECT_EQ(HitAt(1000, 360), "row");
    EXPECT_EQ(HitAt(960, 360), "");
}

TEST_F(HitTesting, RotatedNodeIsHitInsideItsTurnedRect) {
    Node& bar = Box(scene.root(), "bar", -400, 0);
    bar.SetLocalEulerAngles({0, 0, 90});  // now 100 wide, 200 tall
    // Upright, the bar covers 190..290 x 260..460. The first point, (240, 270), lies outside the
    // unturned rect and the second, (150, 360), lies inside it, so testing against the unturned
    // rect would get both wrong.
    EXPECT_EQ(HitAt(240, 360 - 90), "bar");
    EXPECT_EQ(HitAt(240 - 90, 360), "");
}

class PointerEvents : public testing::Test {
  protected:
    PointerEvents() {
        card = &Box(scene.root(), "card", 0, 0);
        recorder = &card->AddComponent<Recorder>(log);
        scene.Step();
    }
    HeadlessScene scene;
    std::vector<std::string> log;
    Node* card = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(PointerEvents, TapIsDownUpClick) {
    scene.Tap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerEvents, ReleasingElsewhereIsNoClick) {
    scene.input().PointerDown({640, 360});
    // No move is sent first, so the release itself brings the pointer to (100, 100): it begins the
    // drag and gives its one drag event before the up. The card is not under that point, hence no
    // click.
    scene.input().PointerUp({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"card:down", "card:begin", "card:drag", "card:up",
                                             "card:end"}));
}

TEST_F(PointerEvents, DragSequenceWithPositions) {
    scene.Drag({640, 360}, {700, 390}, 4);
    // Dragged and dropped on itself: the press's own handler still counts the click.
    const std::vector<std::string> expected{"card:down", "card:begin", "card:drag",
                                            "card:drag", "card:drag",  "card:drag",
                                            "card:up",   "card:click", "card:end"};
    EXPECT_EQ(log, expected);
    // The last drag event is at canvas pixel (700, 390): world (60, -30), screen (700, 330).
    EXPECT_FLOAT_EQ(recorder->lastWorld.x, 60);
    EXPECT_FLOAT_EQ(recorder->lastWorld.y, -30);
    EXPECT_FLOAT_EQ(recorder->lastScreen.x, 700);
    EXPECT_FLOAT_EQ(recorder->lastScreen.y, 330);
}

TEST_F(PointerEvents, SmallMovesStayATap) {
    scene.input().PointerDown({640, 360});
    // About 5.8 pixels from the press, too short a way to begin a drag.
    scene.input().PointerMove({645, 363});
    scene.input().PointerUp({645, 363});
    EXPECT_EQ(log, (std::vector<std::string>{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerEvents, OnePointerAtATime) {
    Box(scene.root(), "other", -400, 0).AddComponent<Recorder>(log);
    scene.input().PointerDown({640, 360});
    scene.input().PointerDown({240, 360});  // a second finger is ignored
    scene.input().PointerUp({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerEvents, EventsBubbleToTheNearestHandler) {
    // Lies over the whole card and, through its Image, takes the hit in the card's place.
    Node& face = Box(*card, "face", 0, 0);  // a picture on the card with no handler of its own
    (void)face;
    scene.Tap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerEvents, DestroyedMidPressGetsNothingMore) {
    scene.input().PointerDown({640, 360});
    Destroy(*card);
    // Destroy takes effect at the end of a frame, so this step makes sure the card is gone before
    // the pointer moves on.
    scene.Step();
    scene.input().PointerMove({700, 200});
    scene.input().PointerUp({700, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"card:down"}));
}

TEST(ButtonInScrollView, DragScrollsAndCancelsTheClick) {
    HeadlessScene scene;
    Node& view = Box(scene.root(), "view", 0, 0);
    view.SetSize({300, 200});
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& content = view.AddChild("content");
    content.SetSize({300, 600});
    content.SetLocalPosition({0, -200, 0});  // top edge on the viewport's top edge
    scroll.SetContent(&content);
    // At world y -200 + 200 = 0, so the button starts out under pixel (640, 360).
    Node& button = Box(content, "button", 0, 200);
    int clicks = 0;
    button.AddComponent<Button>().onClick().AddListener([&] { ++clicks; });
    // With inertia the content could glide on after the release and miss the exact positions
    // checked below.
    scroll.SetInertia(false);
    scene.Step();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

    // The content goes from y -200 to -100. It can scroll 600 - 200 = 400 in all, so the position
    // drops from 1 to 1 - 100 / 400 = 0.75. The button moves along and is still under the finger
    // at the release, so it is the view's drag that cancels the click, not a miss.
    scene.Drag({640, 360}, {640, 260}, 4);  // finger moves up 100 units
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content.localPosition().y, -100);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.75f);

    scene.Tap({640, 280});  // the button moved up with the content
    EXPECT_EQ(clicks, 1) << "a plain tap still clicks";
}

// Takes drops and writes them down as "pile:drop card".
class DropTarget : public Component, public DropHandler {
  public:
    explicit DropTarget(std::vector<std::string>& log) : log_(log) {}
    void OnDrop(Node& dragged, const PointerEvent&) override {
        log_.push_back(node().name() + ":drop " + dragged.name());
    }

  private:
    std::vector<std::string>& log_;
};

// Follows the pointer while dragged, as a card does, and notes where its drag ended.
class FollowingCard : public Component, public DragHandler {
  public:
    explicit FollowingCard(std::vector<std::string>& log) : log_(log) {}
    // Keeps the card under the pointer, so at the release the card itself is the topmost thing
    // there.
    void OnDrag(const PointerEvent& e) override { node().SetPosition(e.worldPosition); }
    void OnEndDrag(const PointerEvent& e) override {
        // dropTarget is null when no handler took the drop, and it is already set when the drag
        // ends.
        log_.push_back("end on " + (e.dropTarget ? e.dropTarget->name() : std::string("nothing")));
    }

  private:
    std::vector<std::string>& log_;
};

struct DropCase {
    const char* label;  // the test name
    Point release;      // canvas pixel; the card starts at (640, 360)
    bool tap;
    bool pileDisabled;
    std::vector<std::string> expected;
};

class DropOnRelease : public testing::TestWithParam<DropCase> {};

// The pile spans pixels 840..1040 x 310..410 with a small badge at its centre. The card takes
// drops too, so it would be told if the dragged card were not left out of the hit test.
TEST_P(DropOnRelease, TellsTheDropHandlerUnderThePointer) {
    const DropCase& c = GetParam();
    HeadlessScene scene;
    std::vector<std::string> log;
    Node& pile = Box(scene.root(), "pile", 300, 0);
    pile.AddComponent<DropTarget>(log).SetEnabled(!c.pileDisabled);
    // Has no drop handler, so a drop on it has to go up to the pile. It covers 915..965 x
    // 345..375, which the release at (940, 360) hits and the one at (860, 330) misses.
    Box(pile, "badge", 0, 0).SetSize({50, 30});
    Node& card = Box(scene.root(), "card", 0, 0);  // drawn over the pile
    card.AddComponent<FollowingCard>(log);
    card.AddComponent<DropTarget>(log);
    scene.Step();
    if (c.tap) {
        // Puts the card over the pile by hand, so the press and release happen above a drop
        // handler but without a drag, and nothing may be logged.
        card.SetLocalPosition({300, 0, 0});
        scene.Tap(c.release);
    } else {
        scene.Drag({640, 360}, c.release);
    }
    EXPECT_EQ(log, c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropOnRelease,
    testing::Values(
        DropCase{"DropOnNothing", {640, 650}, false, false, {"end on nothing"}},
        DropCase{"DropOnATargetUnderTheDraggedCard",
                 {860, 330},
                 false,
                 false,
                 {"pile:drop card", "end on pile"}},
        DropCase{
            "DropOnAChildOfTheTarget", {940, 360}, false, false, {"pile:drop card", "end on pile"}},
        DropCase{"DisabledTargetIsNotTold", {860, 330}, false, true, {"end on nothing"}},
        DropCase{"TapOverTheTargetDropsNothing", {940, 360}, true, false, {}}),
    [](const testing::TestParamInfo<DropCase>& param) { return std::string(param.param.label); });

TEST_F(PointerEvents, DropComesAfterUpAndBeforeEndDrag) {
    card->AddComponent<DropTarget>(log);
    Box(scene.root(), "under", 0, -200).AddComponent<DropTarget>(log);
    // Recorder only notes the drag, so the card stays at canvas y 310..410 and the release at y
    // 560 lies on "under" alone. That is why no click follows the up.
    scene.Drag({640, 360}, {640, 560}, 4);
    const std::vector<std::string> expected{"card:down", "card:begin",      "card:drag",
                                            "card:drag", "card:drag",       "card:drag",
                                            "card:up",   "under:drop card", "card:end"};
    EXPECT_EQ(log, expected);
}

// SDL gives a finger's place as a fraction of the window, from 0 to 1, so (0.5, 0.5) is the middle
// of the card.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The last argument tells a mouse, 0 here by default, from the copies SDL makes of touches, which
// carry SDL_TOUCH_MOUSEID.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the fields filled in have to be those of the member that belongs to
    // the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which, e.motion.x = x, e.motion.y = y;
    } else {
        e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    return e;
}

TEST_F(PointerEvents, TouchMapsToTheCanvasAndKeepsToTheFirstFinger) {
    Input& input = scene.input();
    // HandleSdl returns whether it took the event. The ones it refuses must leave the first
    // finger's press alone, or the drag and the click in the log below would be missing.
    EXPECT_TRUE(input.HandleSdl(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)));
    EXPECT_FALSE(input.HandleSdl(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f))) << "a second finger";
    EXPECT_FALSE(input.HandleSdl(Mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID)))
        << "SDL's copy of the touch";
    EXPECT_FALSE(input.HandleSdl(Finger(SDL_FINGERUP, 2, 0.1f, 0.1f)));
    EXPECT_TRUE(input.HandleSdl(Finger(SDL_FINGERMOTION, 1, 0.55f, 0.45f)));  // (704, 324): a drag
    EXPECT_TRUE(input.HandleSdl(Finger(SDL_FINGERUP, 1, 0.55f, 0.45f)));
    const std::vector<std::string> expected{"card:down", "card:begin", "card:drag",
                                            "card:up",   "card:click", "card:end"};
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(recorder->lastWorld.x, 64);
    EXPECT_FLOAT_EQ(recorder->lastWorld.y, 36);
}

TEST_F(PointerEvents, MouseButtonsAreThePointer) {
    Input& input = scene.input();
    input.HandleSdl(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
    input.HandleSdl(Mouse(SDL_MOUSEBUTTONUP, 640, 360));
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(input.HandleSdl(right));
    EXPECT_EQ(log, (std::vector<std::string>{"card:down", "card:up", "card:click"}));
}

TEST(BackKey, EscapeRaisesBackOncePerPress) {
    HeadlessScene scene;
    int backs = 0;
    scene.input().backPressed.Subscribe([&] { ++backs; });
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(scene.input().HandleSdl(escape));
    EXPECT_EQ(backs, 1);
    // Held down, the key repeats: still one press, or a stack of pop-ups would all close.
    escape.key.repeat = 1;
    EXPECT_TRUE(scene.input().HandleSdl(escape));
    EXPECT_EQ(backs, 1);
}

// The key closes only the topmost pop-up shown; hidden ones (inactive, scaled to nothing, on
// their way out, under a hidden screen) are passed over, and with none it is raised as before.
TEST(BackKey, GoesToTheTopmostPopupShownElseIsRaised) {
    struct Case {
        const char* name;
        std::function<void(Node& screen, Node& under, Node& over)> arrange;
        std::string closed;  // "" when the key was raised instead
    };
    // After Destroy() no step follows, so the node may still be in the tree when the key comes and
    // has to be passed over all the same. A nested pop-up is drawn after its parent and so still
    // comes first. A scale of 0 along one axis is enough to hide the screen and both pop-ups on
    // it.
    const Case cases[] = {
        {"the one drawn last", [](Node&, Node&, Node&) {}, "over"},
        {"inactive top", [](Node&, Node&, Node& over) { over.SetActive(false); }, "under"},
        {"top scaled to nothing",
         [](Node&, Node&, Node& over) {
             over.SetLocalScale({0, 0, 0});
         },
         "under"},
        {"top on its way out", [](Node&, Node&, Node& over) { Destroy(over); }, "under"},
        {"nested in the lower one wins over it",
         [](Node&, Node& under, Node& over) { over.SetParent(under); }, "over"},
        {"both on a hidden screen",
         [](Node& screen, Node&, Node& over) {
             over.SetParent(screen);
             screen.SetLocalScale({1, 0, 1});
         },
         ""},
        {"none shown",
         [](Node&, Node& under, Node& over) {
             under.SetActive(false);
             over.SetActive(false);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessScene scene;
        std::vector<std::string> closed;
        // The empty name stands for the raised event. It goes into the same list as the closers'
        // names, so a key that closed two pop-ups, or closed one and was raised as well, would
        // fail the comparison.
        scene.input().backPressed.Subscribe([&] { closed.push_back(""); });
        Node& screen = scene.root().AddChild("screen");
        Node& under = screen.AddChild("under");
        // The pop-ups are given no size and no Image, so being shown has to be judged from the
        // nodes and their parents.
        under.AddComponent<BackCloser>([&] { closed.push_back("under"); });
        // Comes after "screen" among the root's children, so it is drawn above "under", which
        // belongs to that screen.
        Node& over = scene.root().AddChild("over");
        over.AddComponent<BackCloser>([&] { closed.push_back("over"); });
        c.arrange(screen, under, over);
        scene.input().Back();
        EXPECT_EQ(closed, std::vector<std::string>{c.closed});
    }
}

}  // namespace
}  // namespace engine::gfx
