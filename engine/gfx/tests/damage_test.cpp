/*
 * Checks that a frame redraws only what changed, from the bottom up: DamageRegion merging boxes,
 * DrawList comparing two lists of calls, the renderer drawing part of a headless frame, and a
 * window being sent just the changed parts. The scene tests let the picture settle, make one
 * change, step once and read lastFrame for the areas drawn. They then call Invalidate and compare
 * the partial picture with a whole drawing byte for byte. framesDrawn tells a step that drew from
 * one that had nothing to do.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/app/graphics.hpp"
#include "engine/gfx/render/damage_region.hpp"
#include "engine/gfx/render/draw_list.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/particles.hpp"

namespace engine::gfx {

// GoogleTest finds this through Box's namespace, so it must stay outside the anonymous one; failed
// checks then print a box's numbers.
void PrintTo(const Box& b, std::ostream* os) {
    *os << "{" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "}";
}

namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{40, 90, 200, 255};
constexpr Color kBlack{0, 0, 0, 255};

bool Inside(const Box& inner, const Box& outer) {
    // Shared edges count as inside, so a box lies inside itself.
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

bool Covered(const Box& area, std::span<const Box> boxes) {
    // A single box must hold the whole area. An area that two boxes cover only between them counts
    // as not covered.
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return Inside(area, b); });
}

Box FromRect(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

std::vector<Box> Boxes(std::span<const SDL_Rect> rects) {
    std::vector<Box> out;
    for (const SDL_Rect& r : rects) out.push_back(FromRect(r));
    return out;
}

// A plain sum that counts shared pixels twice, so it is the true area only for boxes that do not
// overlap.
float Area(std::span<const Box> boxes) {
    float area = 0;
    for (const Box& b : boxes) area += b.Area();
    return area;
}

TEST(DamageRegion, KeepsEveryAreaInsideAFewBoxesThatDoNotOverlap) {
    struct Case {
        const char* name;
        std::vector<Box> added;
        std::size_t boxes;  // how many the region keeps
    };
    std::vector<Box> scattered;  // a spark field: more far-apart specks than boxes are kept
    for (int i = 0; i < 20; ++i) scattered.push_back({60.f * i, 35.f * i, 6, 6});
    // In the nearly touching case the first box ends at x = 30 and the second starts at 33: a gap
    // of 3 still merges them, while the far-apart pair, with 385 between them, stays two.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"empty boxes", {{10, 10, 0, 5}, {10, 10, 5, 0}}, 0},
        {"one", {{10, 10, 5, 5}}, 1},
        {"far apart", {{10, 10, 5, 5}, {400, 300, 20, 20}}, 2},
        {"overlapping", {{10, 10, 50, 50}, {40, 40, 50, 50}}, 1},
        {"nearly touching", {{10, 10, 20, 20}, {33, 10, 20, 20}}, 1},
        // The third joins the first two only once it grows from one of them.
        {"joined through a third", {{0, 0, 10, 10}, {100, 0, 10, 10}, {5, 0, 100, 10}}, 1},
        {"more than are kept", scattered, DamageRegion::kMaxBoxes},
    };
    for (const Case& c : cases) {
        DamageRegion region;
        for (const Box& b : c.added) region.Add(b);
        const std::span<const Box> boxes = region.boxes();
        EXPECT_EQ(boxes.size(), c.boxes) << c.name;
        for (const Box& b : c.added) {
            // An empty box has no pixels to cover, and the count above has already shown that it
            // adds no box.
            if (!b.Empty()) {
                EXPECT_TRUE(Covered(b, boxes)) << c.name;
            }
        }
        // Each pair is looked at once. Without overlaps, no pixel belongs to two boxes and Area
        // gives the region's true size.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_TRUE(Box::Intersect(boxes[i], boxes[j]).Empty()) << c.name;
            }
        }
    }
}

// Lists of calls as a scene records them: a background, some sprites, a clipped strip.
struct Calls {
    std::vector<Box> sprites;
    bool clipped = true;
    Box clip{0, 600, 1280, 100};
    DrawList List() const {
        DrawList l;
        l.Clear(kBlack);
        // This band comes before the sprites and the square at x = 1200 after them, so changes to
        // the sprites fall in the middle of the list with unchanged calls on either side.
        l.Fill(MapBox(Affine{}, Box{0, 0, 1280, 100}), kBlue);
        for (const Box& s : sprites) l.Fill(MapBox(Affine{}, s), kRed);
        if (clipped) {
            l.PushClip(clip);
            // 2000 wide against a clip of 1280, so it is the clip that bounds what this call
            // draws.
            l.Fill(MapBox(Affine{}, Box{0, 600, 2000, 100}), kBlue);
            l.PopClip();
        }
        l.Fill(MapBox(Affine{}, Box{1200, 0, 80, 80}), kRed);
        return l;
    }
};

TEST(DrawListDamage, CallsAddedOrRemovedDamageOnlyWhereTheyDraw) {
    const Box a{100, 200, 10, 10}, b{300, 200, 10, 10}, c{500, 400, 10, 10}, d{700, 50, 10, 10};
    const Calls shown{{a, b, c}};
    struct Case {
        const char* name;
        Calls now;
        std::optional<std::vector<Box>> damage;  // nullopt: a whole redraw
    };
    std::vector<Box> swarm;  // more calls than the pairing follows
    // One call more than kMaxEdits, set against the three sprites shown before. The x positions
    // start over after every 100.
    for (int i = 0; i < static_cast<int>(DrawList::kMaxEdits) + 1; ++i)
        swarm.push_back({float(i % 100) * 10, 300, 4, 4});
    // Each expected box is a place that a call left or came to. In the case where the rest moved,
    // b goes down by 5, so its old and new places together make a box 10 wide and 15 high at (300,
    // 200).
    const Case cases[] = {
        {"nothing changed", {{a, b, c}}, std::vector<Box>{}},
        {"one born in the middle", {{a, d, b, c}}, std::vector<Box>{d}},
        {"one born at the end", {{a, b, c, d}}, std::vector<Box>{d}},
        {"the oldest died", {{b, c}}, std::vector<Box>{a}},
        // As many calls as before: paired in place, so c, one place on, is drawn again too.
        {"one died, one born elsewhere", {{a, c, d}}, std::vector<Box>{b, c, d}},
        {"the rest moved as one died",
         {{{b.x, b.y + 5, 10, 10}, c}},
         std::vector<Box>{a, Box::Union(b, {b.x, b.y + 5, 10, 10})}},
        {"all gone", {{}}, std::vector<Box>{a, b, c}},
        {"a clip added", {{a, b, c}, false}, std::nullopt},
        {"a clip moved", {{a, b, c}, true, {0, 590, 1280, 100}}, std::nullopt},
        {"too much to pair", {swarm}, std::nullopt},
    };
    for (const Case& k : cases) {
        // The new list is asked what changed since the old one. No value means that the difference
        // could not be narrowed down to boxes.
        const std::optional<DamageRegion> damage = k.now.List().Damage(shown.List(), {});
        ASSERT_EQ(damage.has_value(), k.damage.has_value()) << k.name;
        if (!damage) continue;
        const std::span<const Box> boxes = damage->boxes();
        // Everything that changed is damaged, and nothing much besides it.
        for (const Box& changed : *k.damage) EXPECT_TRUE(Covered(changed, boxes)) << k.name;
        // The 1 is slack for float rounding. Joining a and b into one box would fail here: it
        // would span 210 x 10 = 2100 where the two together have 200.
        EXPECT_LE(Area(boxes), Area(*k.damage) + 1) << k.name;
    }
}

// A screen with a square that can move and hide, and a background that stays.
struct Screen {
    explicit Screen(HeadlessScene& s) : scene(s) {
        Node& bg = scene.root().AddChild("band");
        bg.SetSize({1280, 200});
        // Centred 200 above the middle, the band covers canvas rows 60 to 260, clear of the square
        // at rows 340 to 380.
        bg.SetLocalPosition({0, 200, 0});
        bg.AddComponent<Image>().SetColor(kBlue);
        Node& n = scene.root().AddChild("square");
        n.SetSize({40, 40});
        square = &n;
        n.AddComponent<Image>().SetColor(kRed);
        // Lets the first drawing pass, so that what the next step draws comes from the test's own
        // change.
        scene.Step(2);
    }
    const FrameParts& Last() const { return scene.graphics().renderer().lastFrame(); }
    std::uint64_t Drawn() const { return scene.graphics().renderer().framesDrawn(); }

    HeadlessScene& scene;
    Node* square = nullptr;
};

// The square's canvas area at a local position (canvas centre origin, y up).
Box SquareAt(float x, float y) {
    // The centre is flipped into canvas rows, then half of 40 is taken off for the corner: (300,
    // -100) gives {920, 440, 40, 40}.
    return {640 + x - 20, 360 - y - 20, 40, 40};
}

TEST(PartialRedraw, TheOldAndNewPlaceOfAChangeAreDrawnAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> change;
        std::vector<Box> expected;  // must be drawn again
    };
    const Case cases[] = {
        {"moved",
         [](Screen& s) {
             s.square->SetLocalPosition({300, -100, 0});
         },
         {SquareAt(0, 0), SquareAt(300, -100)}},
        {"hidden", [](Screen& s) { s.square->SetActive(false); }, {SquareAt(0, 0)}},
        {"scaled to nothing",
         [](Screen& s) {
             // The scene walk leaves out a node scaled to nothing, so no new call marks the place;
             // the old area must still be drawn over.
             s.square->SetLocalScale({0, 0, 1});
         },
         {SquareAt(0, 0)}},
        {"faded",
         [](Screen& s) { s.square->AddComponent<CanvasGroup>().SetAlpha(0.5f); },
         {SquareAt(0, 0)}},
        {"a new one",
         [](Screen& s) {
             Node& n = s.scene.root().AddChild("dot");
             n.SetSize({10, 10});
             // The dot lands on rows 55 to 65, across the band's upper edge at 60, so a partial
             // drawing has to get the band behind it right as well.
             n.SetLocalPosition({-500, 300, 0});
             n.AddComponent<Image>();
         },
         {{135, 55, 10, 10}}},
        {"moved off the canvas",
         [](Screen& s) {
             // The new place starts at x = 2620, beyond the 1280-wide canvas, which is why the old
             // place alone is expected.
             s.square->SetLocalPosition({2000, 0, 0});
         },
         {SquareAt(0, 0)}},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so no change carries over into the next.
        HeadlessScene scene;
        Screen screen(scene);
        const std::uint64_t drawn = screen.Drawn();
        c.change(screen);
        scene.Step();
        // Exactly one more: the change must cause a drawing, and lastFrame below then describes
        // that one.
        ASSERT_EQ(screen.Drawn(), drawn + 1) << c.name;
        const FrameParts& last = screen.Last();
        ASSERT_FALSE(last.whole) << c.name;
        const std::vector<Box> parts = Boxes(last.drawn);
        // For the moved square the limit below is 3200 * 2 + 600 = 7000 square pixels, against
        // 256000 for the whole band.
        for (const Box& area : c.expected) EXPECT_TRUE(Covered(area, parts)) << c.name;
        // The margins round each part out by a few pixels; the band is never drawn whole.
        EXPECT_LE(Area(parts), Area(c.expected) * 2 + 600) << c.name;
        // What was drawn in part is what a whole drawing gives.
        const std::vector<std::uint8_t> part = scene.Png();
        // Nothing in the scene changes between the two pictures, so a difference can only come
        // from pixels that the partial drawing left stale or drew wrongly.
        scene.graphics().renderer().Invalidate();
        scene.Step();
        EXPECT_TRUE(screen.Last().whole) << c.name;
        EXPECT_EQ(part, scene.Png()) << c.name;
    }
}

TEST(PartialRedraw, SparksBornAndDyingAreDrawnInPartAndTheFrameStaysRight) {
    HeadlessScene scene;
    Screen screen(scene);
    Node& node = scene.root().AddChild("sparks");
    node.SetSize({10, 10});
    node.SetLocalPosition({-300, 100, 0});
    Particles& sparks = node.AddComponent<Particles>(nullptr, 3u);
    EmitSettings drift;
    drift.minSpeed = 30;
    drift.maxSpeed = 70;
    drift.minAngle = 60;
    drift.maxAngle = 120;
    drift.gravity = -20;
    // Half a second is 30 frames, twice the 15 between bursts, so sparks are born and die while
    // others are still alive.
    drift.lifetime = 0.5f;
    drift.size = 10;
    int whole = 0, frames = 0;
    for (int i = 0; i < 90; ++i) {
        if (i % 15 == 0) sparks.Emit(2, drift);  // born in twos, dying one by one
        const std::uint64_t drawn = screen.Drawn();
        scene.Step();
        // Steps that drew nothing are left out of both counts, since there is no new lastFrame to
        // judge.
        if (screen.Drawn() == drawn) continue;
        ++frames;
        if (screen.Last().whole) ++whole;
        // Checked on frames 3, 13, 23 and so on, at changing distances from the bursts at every
        // 15th.
        if (i % 10 == 3) {
            const std::vector<std::uint8_t> part = scene.Png();
            scene.graphics().renderer().Invalidate();
            // Zero seconds keep the clock where it is, so the sparks stand still between the two
            // pictures.
            scene.Step(1, 0);  // the same frame again, drawn whole
            EXPECT_EQ(part, scene.Png()) << "frame " << i;
        }
    }
    EXPECT_GT(frames, 60);
    EXPECT_EQ(whole, 0) << "births and deaths are drawn in part too";
    // Once the last has died nothing is drawn.
    scene.Step(40);
    // The 40 frames just run outlast the half-second lifetime, so the count taken here must hold
    // through the next 20.
    const std::uint64_t drawn = screen.Drawn();
    scene.Step(20);
    EXPECT_EQ(screen.Drawn(), drawn);
}

TEST(Particles, AStepRateMovesThemOnOnlyThatOften) {
    HeadlessScene scene;
    Node& node = scene.root().AddChild("sparks");
    node.SetSize({10, 10});
    Particles& sparks = node.AddComponent<Particles>(nullptr, 3u);
    sparks.SetStepRate(30);
    EmitSettings drift;
    // Outlasts both one-second runs below, so no spark dies and adds or removes a drawing.
    drift.lifetime = 10;
    sparks.Emit(3, drift);
    // Gets the drawing of the new sparks out of the way before counting starts.
    scene.Step();
    const auto drawn = [&] { return scene.graphics().renderer().framesDrawn(); };
    std::uint64_t before = drawn();
    scene.Step(60);  // a second at 60 frames: 30 steps
    EXPECT_EQ(drawn() - before, 30u);
    // Unset, every frame moves them.
    sparks.SetStepRate(0);
    before = drawn();
    scene.Step(60);
    EXPECT_EQ(drawn() - before, 60u);
}

// A real window on SDL's dummy video driver, letter-boxed: bars left and right.
class WindowParts : public testing::Test {
  protected:
    void SetUp() override {
        // Set before Graphics is created, because SDL picks its video driver when video starts.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        GraphicsOptions options;
        options.headless = false;
        options.renderPath = RenderPath::Software;
        options.windowWidth = 1600;
        options.windowHeight = 700;
        // Built here instead of with the other members, since the driver and the options must be
        // in place first.
        graphics.emplace(engine, options);
        if (!graphics->ok()) GTEST_SKIP() << "no dummy video driver";
        Node& n = engine.root().AddChild("square");
        n.SetSize({40, 40});
        square = &n;
        n.AddComponent<Image>().SetColor(kRed);
        Step();
        Step();
    }
    void Step() {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
    const FrameParts& Last() const { return graphics->renderer().lastFrame(); }
    // Where a canvas box lands in the window: scaled by 700 / 720 and centred.
    static Box InWindow(const Box& b) {
        // The height sets the scale: 700 / 720 is about 0.972, so the canvas becomes some 1244.4
        // wide and leaves a bar of about 177.8 on each side.
        const float s = 700.f / 720.f, left = (1600 - 1280 * s) / 2;
        return {left + b.x * s, b.y * s, b.w * s, b.h * s};
    }

    // The order matters: the engine is built on a live clock, and as members are destroyed in
    // reverse, graphics goes before the engine and the engine before the clock.
    VirtualClock clock;
    Engine engine{clock};
    std::optional<Graphics> graphics;
    Node* square = nullptr;
};

TEST_F(WindowParts, OnlyTheChangedPartsAreSentToTheWindow) {
    const std::uint64_t drawn = graphics->renderer().framesDrawn();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(graphics->renderer().framesDrawn(), drawn) << "an idle window is sent nothing";

    // Far from the old place, so that one box around both would break the area limit below.
    square->SetLocalPosition({-500, 250, 0});
    Step();
    ASSERT_EQ(graphics->renderer().framesDrawn(), drawn + 1);
    ASSERT_FALSE(Last().whole);
    const std::vector<Box> shown = Boxes(Last().shown);
    for (const Box& area : {SquareAt(0, 0), SquareAt(-500, 250)}) {
        const Box w = InWindow(area);
        // Inset by a pixel for the rounding of the scale.
        EXPECT_TRUE(Covered({w.x + 1, w.y + 1, w.w - 2, w.h - 2}, shown))
            << area.x << ", " << area.y;
    }
    // A fiftieth of the window is 22400 pixels; the two squares take about 3025 at this scale,
    // which leaves room for margins but not for a large redraw.
    EXPECT_LT(Area(shown), 1600.f * 700 / 50);
    // Margins and rounding must not carry a part past the window's edges.
    for (const Box& b : shown) EXPECT_TRUE(Inside(b, {0, 0, 1600, 700}));

    // Lost pixels are sent whole.
    graphics->renderer().Invalidate();
    Step();
    EXPECT_TRUE(Last().whole);
}

}  // namespace
}  // namespace engine::gfx
