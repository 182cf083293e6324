/*
 * Drives the widgets through a HeadlessScene: the tests build nodes under its root, feed taps,
 * drags, wheel steps or SDL events, or change components directly, then check widget state,
 * listener calls and, for particles, pixels. World (0, 0) lies at pixel (640, 360), with y
 * pointing up in the world and down in pixels, so a widget at world x = 300 is tapped at pixel x =
 * 940. Tests that count frames rely on a step being 1/60 s. The recycled-list tests share a
 * fixture that has already stepped once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/tween.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/animator.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/horizontal_layout.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/input_field.hpp"
#include "engine/gfx/widgets/particles.hpp"
#include "engine/gfx/widgets/recycled_list.hpp"
#include "engine/gfx/widgets/slider.hpp"
#include "engine/gfx/widgets/toggle.hpp"

namespace engine::gfx {
namespace {

// A node of the given size centred at world (x, y) with a plain image to catch rays.
Node& Widget(Node& parent, const std::string& name, float x, float y, Vec2 size = {200, 60}) {
    Node& n = parent.AddChild(name);
    n.SetSize(size);
    n.SetLocalPosition({x, y, 0});
    n.AddComponent<Image>();
    return n;
}

// The first tap runs both listeners although the second one empties the list while it is being
// called. The second tap lands on the same button and finds no listeners, so calls stays {1, 2}
// instead of growing to {1, 2, 1, 2}.
TEST(ButtonWidget, ClickListCanBeAddedToAndCleared) {
    HeadlessScene scene;
    auto& button = Widget(scene.root(), "ok", 0, 0).AddComponent<Button>();
    std::vector<int> calls;
    button.onClick().AddListener([&] { calls.push_back(1); });
    button.onClick().AddListener([&] {
        calls.push_back(2);
        button.onClick().RemoveAllListeners();  // clearing from inside a click is safe
    });
    scene.Step();
    EXPECT_TRUE(scene.TapPath("ok"));
    scene.Tap({640, 360});
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(scene.TapPath("missing"));
}

// Three taps hit the same spot and only the last may count: the first is stopped by the button's
// own flag, the second by the group's flag with the button's back on, and the third comes with
// both on.
TEST(ButtonWidget, NotInteractableAloneOrUnderAGroup) {
    HeadlessScene scene;
    Node& panel = scene.root().AddChild("panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    Node& node = Widget(panel, "ok", 0, 0);
    auto& button = node.AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    scene.Step();

    button.SetInteractable(false);
    scene.Tap({640, 360});
    // The tint is read before the button is enabled again, so it shows the look caused by the
    // button's own flag and not by the group.
    EXPECT_EQ(node.GetComponent<Image>()->stateTint(), Selectable::kDisabledTint);
    button.SetInteractable(true);
    group.SetInteractable(false);
    scene.Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);
    scene.Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

// A button's look follows the canvas groups above it through whatever changes them, without
// being looked at every frame.
TEST(ButtonWidget, TheDisabledLookFollowsEveryChangeOfTheGroupsAbove) {
    // The members initialise in declaration order, and each one uses those above it, so they
    // cannot be reordered freely. "open" and "locked" are siblings, so moving a node from one to
    // the other takes it out from under the lock. "holder" sits between lock and button so that a
    // case can move or hide the button's parent instead of the button.
    struct Scene {
        HeadlessScene scene;
        Node& open = scene.root().AddChild("open");
        Node& locked = scene.root().AddChild("locked");
        CanvasGroup& lock = locked.AddComponent<CanvasGroup>();
        Node& holder = locked.AddChild("holder");
        Node& node = Widget(holder, "ok", 0, 0);
        Button& button = node.AddComponent<Button>();
        bool LooksDisabled() const {
            return node.GetComponent<Image>()->stateTint() == Selectable::kDisabledTint;
        }
    };
    // `disabled` is the state expected one step after `change` has run, and `name` is printed when
    // a check fails.
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        bool disabled;
    };
    // Each case starts from a locked group whose effect has already been stepped in. The first
    // case changes nothing and so checks that starting point.
    const Case cases[] = {
        {"group locked", [](Scene&) {}, true},
        {"group unlocked", [](Scene& s) { s.lock.SetInteractable(true); }, false},
        {"group switched off", [](Scene& s) { s.lock.SetEnabled(false); }, false},
        {"group destroyed", [](Scene& s) { Destroy(s.lock); }, false},
        {"button moved out", [](Scene& s) { s.node.SetParent(s.open); }, false},
        {"its parent moved out", [](Scene& s) { s.holder.SetParent(s.open); }, false},
        {"moved back under the lock",
         [](Scene& s) {
             // The step between the two moves lets the button settle outside the lock first.
             // Without it the case would not show that coming back under the lock changes the look
             // a second time.
             s.holder.SetParent(s.open);
             s.scene.Step();
             s.holder.SetParent(s.locked);
         },
         true},
        {"a second locked group added above",
         [](Scene& s) {
             // The upper group is unlocked and stepped first, so only the new group on the holder
             // can account for the disabled result.
             s.lock.SetInteractable(true);
             s.scene.Step();
             s.holder.AddComponent<CanvasGroup>().SetInteractable(false);
         },
         true},
        {"shown again while locked",
         [](Scene& s) {
             // The lock is opened and closed while the button is inactive, so its final state has
             // to be reflected once the holder is shown again.
             s.holder.SetActive(false);
             s.lock.SetInteractable(true);
             s.lock.SetInteractable(false);
             s.holder.SetActive(true);
         },
         true},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps destroyed groups and moved nodes from leaking into the
        // next one.
        Scene s;
        s.lock.SetInteractable(false);
        s.scene.Step();
        c.change(s);
        s.scene.Step();
        // The drawn tint and the logical state are checked separately, since one could follow the
        // groups while the other lags behind.
        EXPECT_EQ(s.LooksDisabled(), c.disabled) << c.name;
        EXPECT_EQ(s.button.IsInteractable(), !c.disabled) << c.name;
    }
}

TEST(ButtonWidget, ShowsThePressedLookWhileHeld) {
    HeadlessScene scene;
    Node& node = Widget(scene.root(), "ok", 0, 0);
    node.AddComponent<Button>();
    scene.Step();
    // Press and release are sent separately, with a step after each, because a whole tap would be
    // over before the held look could be read.
    scene.input().PointerDown({640, 360});
    scene.Step();
    EXPECT_EQ(node.GetComponent<Image>()->stateTint(), Selectable::kPressedTint);
    scene.input().PointerUp({640, 360});
    scene.Step();
    EXPECT_EQ(node.GetComponent<Image>()->stateTint(), Color{});
}

TEST(ToggleWidget, GroupKeepsExactlyOneOn) {
    HeadlessScene scene;
    auto& group = scene.root().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The toggles sit at world x = -300, 0 and 300, which are pixels 340, 640 and 940.
        Node& n = Widget(scene.root(), "t" + std::to_string(i), -300.f + 300.f * i, 0);
        Node& check = n.AddChild("check");
        auto& toggle = n.AddComponent<Toggle>();
        toggle.SetCheckmark(&check);
        toggle.SetGroup(&group);
        toggle.onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    // The first toggle is switched on before the record is cleared, so this setup change does not
    // show up in the order checked below.
    toggles[0]->SetIsOn(true);
    scene.Step();
    changes.clear();

    scene.Tap({940, 360});  // the third
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    // The toggle that goes off reports before the one that comes on, and the middle one, whose
    // state did not change, reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(scene.root().Find("t0/check")->activeSelf());
    EXPECT_TRUE(scene.root().Find("t2/check")->activeSelf());

    scene.Tap({940, 360});  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    // The same tap that was ignored a moment ago now turns the toggle off, which leaves the group
    // with no active toggle and a null result.
    group.SetAllowSwitchOff(true);
    scene.Tap({940, 360});
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST(SliderWidget, PressAndDragSetWholeNumbers) {
    HeadlessScene scene;
    Node& node = Widget(scene.root(), "volume", 0, 0, {400, 40});  // pixels 440..840
    Node& fill = node.AddChild("fill");
    fill.AddComponent<Image>().SetType(ImageType::Filled);
    auto& slider = node.AddComponent<Slider>();
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    slider.SetFill(&fill);
    std::vector<float> values;
    slider.onValueChanged().AddListener([&](float v) { values.push_back(v); });
    scene.Step();

    // The tap lands at pixel 572, 0.33 of the way along. That is 3.3 on a range of 0 to 10, and
    // whole numbers round it to 3.
    scene.Tap({440 + 400 * 0.33f, 360});
    EXPECT_FLOAT_EQ(slider.value(), 3);
    // The right end is at pixel 840, so the drag finishes 60 pixels beyond it. The value stops at
    // 10, and the fill shows 10 / 10 = 1.
    scene.Drag({640, 360}, {900, 360}, 3);  // past the end: clamped
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_FLOAT_EQ(fill.GetComponent<Image>()->fillAmount(), 1);
    // Setting the value from code is clamped like a drag: -4 becomes the lower end of the range,
    // 0.
    slider.SetValue(-4);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    for (float v : values)
        EXPECT_EQ(v, static_cast<int>(v)) << "only whole numbers reach listeners";
}

TEST(InputFieldWidget, FocusTypingLimitAndEndEdit) {
    HeadlessScene scene;
    Node& node = Widget(scene.root(), "name", 0, 0, {300, 60});
    auto& text = node.AddChild("text").AddComponent<Text>();
    auto& hint = node.AddChild("hint").AddComponent<Text>("Enter name", TextStyle{});
    auto& field = node.AddComponent<InputField>(&text, &hint);
    field.SetCharacterLimit(5);
    std::vector<std::string> ended;
    field.onEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });
    scene.Step();
    // The hint shows while the field is empty and without focus, and goes away as soon as the
    // field is focused, before anything is typed.
    EXPECT_TRUE(hint.node().activeSelf());

    // One event is reused for all typing. The first send comes before the tap, so it must be
    // refused and leave no text behind.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "Zoë", sizeof typed.text.text);
    EXPECT_FALSE(scene.input().HandleSdl(typed)) << "no focus yet";
    scene.Tap({640, 360});
    EXPECT_TRUE(field.focused());
    EXPECT_FALSE(hint.node().activeSelf());
    scene.input().HandleSdl(typed);
    // "Zoë" has used three of the five characters, so only "<b" still fits and ">xyz" is dropped.
    // The result is six bytes long, so a limit counted in bytes would have stopped one character
    // earlier.
    SDL_strlcpy(typed.text.text, "<b>xyz", sizeof typed.text.text);
    scene.input().HandleSdl(typed);
    EXPECT_EQ(field.text(), "Zoë<b");  // five characters, the ë counting once

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    // Each backspace removes one character: first the "b", then the "<".
    scene.input().HandleSdl(key);
    scene.input().HandleSdl(key);
    EXPECT_EQ(field.text(), "Zoë");
    // Return gives up the focus and reports the final text, once for the whole edit and not once
    // per key.
    key.key.keysym.sym = SDLK_RETURN;
    scene.input().HandleSdl(key);
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoë"}));
    EXPECT_EQ(text.text(), "Zoë");
    EXPECT_FALSE(text.style().rich) << "typed mark-up is shown as typed";
}

TEST(InputFieldWidget, TappingElsewhereEndsTheEdit) {
    HeadlessScene scene;
    Node& node = Widget(scene.root(), "code", 0, 0);
    auto& field = node.AddComponent<InputField>();
    field.SetContentType(ContentType::IntegerNumber);
    // The content type also filters text set from code: the "a" is dropped and the digits close up
    // to "123".
    field.SetText("12a3");
    EXPECT_EQ(field.text(), "123");
    scene.Step();
    scene.Tap({640, 360});
    // This is an ASSERT because the second tap proves nothing unless the field had the focus. The
    // field covers pixels 540 to 740 by 330 to 390, so (100, 100) is well outside it.
    ASSERT_TRUE(field.focused());
    scene.Tap({100, 100});
    EXPECT_FALSE(field.focused());
}

// Sets up a 300-unit-high view on a list of 100 rows, each 60 units high. The two callbacks count
// how many row nodes are created and record each index that is filled, so a test can tell reuse of
// a row from creation of a new one. The constructor ends with a step, so the first rows are
// already in `filled` when a test starts.
class RecycledListTest : public testing::Test {
  protected:
    RecycledListTest() {
        Node& view = Widget(scene.root(), "list", 0, 0, {300, 300});
        scroll = &view.AddComponent<ScrollRect>();
        // With inertia off, no glide can move the content between a position set by a test and the
        // check after it.
        scroll->SetInertia(false);
        Node& content = view.AddChild("content");
        // With its pivot at the top centre, placed at y = 150, the content hangs from the view's
        // top edge and grows downwards. Its height starts at 0 because the list sets it from the
        // row count: 100 * 60 = 6000.
        content.SetPivot({0.5f, 1});
        content.SetSize({300, 0});
        content.SetLocalPosition({0, 150, 0});
        scroll->SetContent(&content);
        list = &view.AddComponent<RecycledList>();
        list->Setup(
            *scroll, 60,
            [this](Node& parent) -> Node& {
                ++made;
                Node& row = parent.AddChild("row");
                row.AddComponent<Text>();
                return row;
            },
            [this](Node& row, int index) {
                filled.push_back(index);
                row.GetComponent<Text>()->SetText("Row " + std::to_string(index));
            });
        list->SetCount(100);
        scene.Step();
    }
    HeadlessScene scene;
    // Both point at components that belong to nodes of `scene`, so they are valid only as long as
    // it is.
    ScrollRect* scroll = nullptr;
    RecycledList* list = nullptr;
    int made = 0;
    std::vector<int> filled;
};

TEST_F(RecycledListTest, BuildsAndFillsOnlyTheVisibleRows) {
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{0, 1, 2, 3, 4}));  // 300 / 60
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(made, 5);
    EXPECT_FLOAT_EQ(scroll->content()->size().y, 6000);
    // Row 0 sits at the top of the viewport.
    Node* first = scroll->content()->Find("row");
    // All rows share the name "row", and the one found here is expected to be index 0. Its centre
    // lies half a row, 30 units, below the view's top at 150.
    EXPECT_FLOAT_EQ(first->position().y, 150 - 30);
}

TEST_F(RecycledListTest, ScrollingRefillsRowsFromThePool) {
    filled.clear();
    // The content can travel 6000 - 300 = 5700, and half of that is 2850. The view then spans rows
    // 47.5 to 52.5, so six rows show at least in part, one more than at the top, and the pool may
    // grow from five to six.
    scroll->SetVerticalNormalizedPosition(0.5f);  // travel 2850: rows 47 .. 52
    scene.Step();
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{47, 48, 49, 50, 51, 52}));
    EXPECT_LE(made, 6) << "rows are reused, not made anew";
    EXPECT_EQ(filled.size(), 6u);
    filled.clear();
    scroll->SetVerticalNormalizedPosition(0.5f);
    scene.Step();
    EXPECT_TRUE(filled.empty()) << "rows that stay in view are not filled again";

    // Position 0 is the bottom: the view starts at 5700 / 60 = 95 exactly, so five whole rows fill
    // it again.
    scroll->SetVerticalNormalizedPosition(0);
    scene.Step();
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{95, 96, 97, 98, 99}));
}

TEST_F(RecycledListTest, ShrinkingTheCountHidesSpareRows) {
    // No step follows, so SetCount has to update the visible rows by itself. Two rows take 120 of
    // the 300 units, which leaves no travel, and the position then reads as 1, the top.
    list->SetCount(2);
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1)
        << "content that fits stays at the top";
}

TEST(ScrollRectWidget, WheelAndGlideStayWithinTheEdges) {
    HeadlessScene scene;
    Node& view = Widget(scene.root(), "view", 0, 0, {300, 200});
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& content = view.AddChild("content");
    content.SetSize({300, 1000});
    // The content's centre is at 100 - 500 = -400, which puts its top edge level with the top of
    // the 200-high view. The travel is 1000 - 200 = 800, so the bottom edge is reached at y = 400.
    content.SetLocalPosition({0, -400, 0});
    scroll.SetContent(&content);
    scene.Step();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

    scene.input().Scroll({640, 360}, {0, -2});  // wheel towards the player: down the list
    EXPECT_FLOAT_EQ(content.localPosition().y, -400 + 80);
    // At 40 units a notch this would be 4000 units upwards, far beyond the top, so the position
    // must be clamped to 1.
    scene.input().Scroll({640, 360}, {0, 100});
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

    scene.Drag({640, 400}, {640, 300}, 2);  // a fast flick keeps gliding after release
    const float released = content.localPosition().y;
    scene.Step(120);
    EXPECT_GT(content.localPosition().y, released);
    EXPECT_GE(scroll.verticalNormalizedPosition(), 0);
    // The rest position is read only after this long wait, and a further 60 frames must not change
    // it.
    scene.Step(600);
    const float settled = content.localPosition().y;
    scene.Step(60);
    EXPECT_FLOAT_EQ(content.localPosition().y, settled) << "the glide comes to rest";

    for (int i = 0; i < 3; ++i) scene.Drag({640, 450}, {640, 270}, 2);  // flicks far past the end
    scene.Step(600);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0) << "the glide stops at the bottom edge";
}

TEST(ScrollRectWidget, HorizontalStripPositions) {
    HeadlessScene scene;
    Node& view = Widget(scene.root(), "strip", 0, 0, {400, 100});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetVertical(false);
    scroll.SetHorizontal(true);
    Node& content = view.AddChild("content");
    content.SetPivot({0, 0.5f});
    content.SetSize({1200, 100});
    // The pivot is on the left side, so x = -200 lines the strip up with the left edge of the
    // 400-wide view. The travel is 1200 - 400 = 800: position 1 gives -200 - 800 = -1000, and 0.25
    // gives -200 - 200 = -400. No step runs here, so the setters have to move the content at once.
    content.SetLocalPosition({-200, 0, 0});
    scroll.SetContent(&content);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0);
    scroll.SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content.localPosition().x, -1000);
    scroll.SetHorizontalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content.localPosition().x, -400);
}

TEST(HorizontalLayoutWidget, LinesUpActiveChildrenAndCanBeSwitchedOff) {
    HeadlessScene scene;
    Node& row = scene.root().AddChild("row");
    row.SetSize({0, 50});
    auto& layout = row.AddComponent<HorizontalLayout>();
    layout.SetSpacing(10);
    layout.SetFitWidth(true);
    for (float w : {40.f, 60.f, 80.f}) row.AddChild("item").SetSize({w, 20});
    // The inactive middle item takes neither width nor spacing. The row becomes 130 wide with its
    // left edge at -65, and the third item starts 50 from that edge, which puts its centre at -65
    // + 50 + 40 = 25.
    row.child(1).SetActive(false);
    scene.Step();
    EXPECT_FLOAT_EQ(row.size().x, 40 + 10 + 80);
    EXPECT_FLOAT_EQ(row.child(0).localPosition().x, -65 + 20);
    EXPECT_FLOAT_EQ(row.child(2).localPosition().x, -65 + 50 + 40);

    // A disabled layout must leave the position set by hand alone.
    layout.SetEnabled(false);
    row.child(0).SetLocalPosition({300, 0, 0});
    scene.Step();
    EXPECT_FLOAT_EQ(row.child(0).localPosition().x, 300);
}

TEST(AnimatorWidget, TriggerPlaysStepsInOrderThenCompletes) {
    HeadlessScene scene;
    Node& node = scene.root().AddChild("popup");
    // The "close" clip fades this group, and its alpha is read at the end of the test.
    node.AddComponent<CanvasGroup>();
    auto& animator = node.AddComponent<Animator>();
    animator.AddClip("open", {{AnimStep::Kind::Scale, {1.2f, 1.2f, 1}, 1, 0.2, Ease::Linear},
                              {AnimStep::Kind::Scale, {1, 1, 1}, 1, 0.1, Ease::Linear}});
    animator.AddClip("close", {{AnimStep::Kind::Fade, {}, 0, 0.2, Ease::Linear}});
    int opened = 0, closed = 0;
    EXPECT_FALSE(animator.SetTrigger("missing"));
    ASSERT_TRUE(animator.SetTrigger("open", [&] { ++opened; }));
    // 13 frames are about 0.217 s, so the second step has run for one frame at most and the scale
    // is still near 1.17. Ten more frames pass the full 0.3 s of the clip.
    scene.Step(13);  // a little past 0.2 s: the first step is done
    EXPECT_GT(node.localScale().x, 1.15f);
    scene.Step(10);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(node.localScale().x, 1);
    EXPECT_FALSE(animator.playing());

    animator.SetTrigger("open", [&] { ++opened; });
    // "open" is only 0.05 s in when "close" replaces it. The 30 frames that follow would have been
    // enough for either clip to finish, so an unchanged `opened` shows that the first one was
    // dropped.
    scene.Step(3);
    animator.SetTrigger("close", [&] { ++closed; });  // cuts "open" short: its callback never runs
    scene.Step(30);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(node.GetComponent<CanvasGroup>()->alpha(), 0);
}

struct ClipCut {
    const char* name;
    int change;  // 0 cancel the node's tweens, 1 destroy the animator, 2 deactivate the node
};

class AnimatorCutShort : public testing::TestWithParam<ClipCut> {};

TEST_P(AnimatorCutShort, EndsTheClipWithoutItsCallback) {
    HeadlessScene scene;
    Node& node = scene.root().AddChild("popup");
    auto& animator = node.AddComponent<Animator>();
    animator.AddClip("grow", {{AnimStep::Kind::Scale, {2, 2, 1}, 1, 0.2, Ease::Linear},
                              {AnimStep::Kind::Wait, {}, 1, 0.2, Ease::Linear},
                              {AnimStep::Kind::Scale, {3, 3, 1}, 1, 0.2, Ease::Linear}});
    int completed = 0;
    animator.SetTrigger("grow", [&] { ++completed; });
    // Six frames are 0.1 s, half of the first step, so the scale is about 1.5 when the clip is
    // cut.
    scene.Step(6);
    const int change = GetParam().change;
    if (change == 0) Tween::CancelAll(node);
    if (change == 1) Destroy(animator);
    if (change == 2) node.SetActive(false);
    const float stoppedAt = node.localScale().x;
    scene.Step(60);
    // Only the third way switched the node off. Turning it on again must not bring the clip back
    // as playing.
    node.SetActive(true);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(node.localScale().x, 2) << "no later step ran";
    EXPECT_NEAR(node.localScale().x, stoppedAt, 0.2f);
    // After the second way the animator no longer exists, so its reference must not be used.
    if (change != 1) {
        EXPECT_FALSE(animator.playing());
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, AnimatorCutShort,
                         testing::Values(ClipCut{"CancelledFromOutside", 0},
                                         ClipCut{"AnimatorDestroyed", 1},
                                         ClipCut{"NodeDeactivated", 2}),
                         [](const testing::TestParamInfo<ClipCut>& param) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of characters that GoogleTest accepts there.
                             return std::string(param.param.name);
                         });

TEST(ParticlesWidget, BurstFallsFadesAndEnds) {
    HeadlessScene scene;
    Node& node = scene.root().AddChild("burst");
    auto& particles = node.AddComponent<Particles>();
    particles.SetColor(Color{255, 215, 0, 255});
    EmitSettings settings;
    // Equal minimum and maximum values take the spread out of angle and speed, so all 20 particles
    // follow one path and a single pixel can be checked.
    settings.minAngle = settings.maxAngle = 90;  // straight up
    settings.minSpeed = settings.maxSpeed = 300;
    settings.lifetime = 1;
    particles.Emit(20, settings);
    scene.Step();
    EXPECT_EQ(particles.alive(), 20u);
    scene.Step(30);
    // Half a second in, the burst is 300 * 0.5 - 600 * 0.5^2 / 2 = 75 units up.
    const Color c = scene.PixelAt(640, 360 - 75);
    EXPECT_GT(c.r, 60);
    EXPECT_LT(c.b, 30);
    // Without gravity the burst would be 300 * 0.5 = 150 units up by now. With it the highest
    // point is 300^2 / (2 * 600) = 75, so this pixel stays black.
    EXPECT_EQ(scene.PixelAt(640, 360 - 150), (Color{0, 0, 0, 255}))
        << "gravity turned it before its top";
    // This brings the total to 71 frames, about 1.18 s, which is past the lifetime of 1 s.
    scene.Step(40);
    EXPECT_EQ(particles.alive(), 0u);
}

}  // namespace
}  // namespace engine::gfx
