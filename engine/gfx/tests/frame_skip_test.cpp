/*
 * Checks that the renderer draws a frame only when its picture would differ, and that redrawing
 * just the damaged part gives the same picture as redrawing everything. The scene tests step a
 * HeadlessScene and compare two counters with earlier readings: framesDrawn() tells whether a
 * frame was drawn, sceneVersion() whether something asked for the scene to be walked. The starting
 * values are read after the scene has settled, because its first frames need drawing anyway. The
 * last test leaves the scene out and compares DrawLists directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/tween.hpp"
#include "engine/gfx/pictures/sprite.hpp"
#include "engine/gfx/render/draw_list.hpp"
#include "engine/gfx/render/sdl_handles.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/particles.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace engine::gfx {
namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlack{0, 0, 0, 255};

// A small screen: a red square with a label under it, drawn once and then left alone.
struct IdleScreen {
    // The square's middle is at world (0, 0), which is canvas pixel (640, 360) on the 1280 x 720
    // canvas, so it covers 590..690 x 310..410.
    explicit IdleScreen(HeadlessScene& s) : scene(s) {
        Node& n = scene.root().AddChild("square");
        n.SetSize({100, 100});
        square = &n.AddComponent<Image>();
        square->SetColor(kRed);
        Node& l = scene.root().AddChild("label");
        l.SetSize({300, 40});
        l.SetLocalPosition({0, -100, 0});
        label = &l.AddComponent<Text>("Waiting", TextStyle{});
        // Gets the first drawing over with, so a count read after construction starts from a scene
        // at rest.
        scene.Step(2);
    }
    std::uint64_t Drawn() const { return scene.graphics().renderer().framesDrawn(); }

    // Held by reference, so the HeadlessScene has to be declared before the IdleScreen and outlive
    // it.
    HeadlessScene& scene;
    Image* square = nullptr;
    Text* label = nullptr;
};

// A timer ring beside the idle screen's square.
Image& TimerRing(HeadlessScene& scene, float fill = 1) {
    Node& node = scene.root().AddChild("ring");
    node.SetSize({120, 120});
    node.SetLocalPosition({300, 0, 0});
    Image& ring = node.AddComponent<Image>();
    ring.SetType(ImageType::Filled);
    ring.SetFillMethod(FillMethod::Radial360);
    ring.SetFillAmount(fill);
    return ring;
}

TEST(FrameSkip, AnIdleSceneIsDrawnOnceAndStillShows) {
    HeadlessScene scene;
    IdleScreen screen(scene);
    const std::uint64_t drawn = screen.Drawn();
    const std::uint64_t version = scene.engine().sceneVersion();
    scene.Step(120);  // two seconds of frames: the routines and timers run, nothing is drawn
    EXPECT_EQ(screen.Drawn(), drawn);
    EXPECT_EQ(scene.engine().sceneVersion(), version) << "nothing asks for the walk either";
    EXPECT_EQ(scene.PixelAt(640, 360), kRed);
    // Pixels lost by the window are drawn again though nothing changed.
    scene.graphics().renderer().Invalidate();
    scene.Step();
    EXPECT_EQ(screen.Drawn(), drawn + 1);
}

TEST(FrameSkip, EveryChangeThatShowsIsDrawn) {
    struct Case {
        const char* name;
        std::function<void(IdleScreen&)> change;
    };
    // The square and the label do not overlap, so "reordered" leaves the pixels as they were, yet
    // it is still expected to draw a frame.
    const Case cases[] = {
        {"moved",
         [](IdleScreen& s) {
             s.square->node().SetLocalPosition({5, 0, 0});
         }},
        {"turned",
         [](IdleScreen& s) {
             s.square->node().SetLocalEulerAngles({0, 0, 10});
         }},
        {"scaled",
         [](IdleScreen& s) {
             s.square->node().SetLocalScale({2, 2, 1});
         }},
        {"resized",
         [](IdleScreen& s) {
             s.square->node().SetSize({50, 100});
         }},
        {"recoloured",
         [](IdleScreen& s) {
             s.square->SetColor(Color{0, 255, 0, 255});
         }},
        {"hidden", [](IdleScreen& s) { s.square->node().SetActive(false); }},
        {"disabled", [](IdleScreen& s) { s.square->SetEnabled(false); }},
        {"reordered", [](IdleScreen& s) { s.square->node().SetAsLastSibling(); }},
        {"faded",
         [](IdleScreen& s) { s.square->node().AddComponent<CanvasGroup>().SetAlpha(0.5f); }},
        {"filled",
         [](IdleScreen& s) {
             s.square->SetType(ImageType::Filled);
             s.square->SetFillAmount(0.5f);
         }},
        {"new text", [](IdleScreen& s) { s.label->SetText("Connecting to server."); }},
        {"new node",
         [](IdleScreen& s) {
             Node& n = s.scene.root().AddChild("dot");
             n.SetSize({10, 10});
             n.AddComponent<Image>();
         }},
        {"destroyed", [](IdleScreen& s) { Destroy(s.label->node()); }},
    };
    for (const Case& c : cases) {
        HeadlessScene scene;
        IdleScreen screen(scene);
        const std::uint64_t drawn = screen.Drawn();
        const std::uint64_t version = scene.engine().sceneVersion();
        c.change(screen);
        scene.Step();
        scene.Step();  // the change is drawn at most one frame late (a destroy lands at frame end)
        EXPECT_NE(scene.engine().sceneVersion(), version) << c.name;
        // Exactly one more over the two steps: the change is drawn once, and the other step draws
        // nothing.
        EXPECT_EQ(screen.Drawn(), drawn + 1) << c.name;
        scene.Step(10);
        EXPECT_EQ(screen.Drawn(), drawn + 1) << c.name << ": idle again";
    }
}

// What a layout or a screen sets again every frame, unchanged, must not ask for a walk.
TEST(FrameSkip, SettingWhatIsThereAlreadyLeavesTheSceneVersion) {
    HeadlessScene scene;
    IdleScreen screen(scene);
    Image& ring = TimerRing(scene, 0.5f);
    scene.Step(2);
    const std::uint64_t version = scene.engine().sceneVersion();
    Node& square = screen.square->node();
    square.SetLocalPosition(square.localPosition());
    square.SetSize(square.size());
    square.SetActive(true);
    screen.square->SetColor(screen.square->color());
    screen.square->SetEnabled(true);
    screen.label->SetText("Waiting");
    // The one value here that differs from what is already set.
    ring.SetFillAmount(0.5003f);  // within the step drawn
    scene.Step(3);
    EXPECT_EQ(scene.engine().sceneVersion(), version);
}

// The last fraction of a pixel of an ease, or a timer ring creeping less than a pixel at its rim,
// draws what is on screen already: such frames are not drawn again. A change that shows is.
TEST(FrameSkip, ChangesTooSmallToShowAreNotDrawnAndTheRestAre) {
    struct Case {
        const char* name;
        std::function<void(Image& picture, Image& ring)> change;
        bool drawn;
    };
    // The rim of the 120 wide ring is about 377 pixels long. Going from 0.5 to 0.5003 moves the
    // ring's edge by 0.1 pixel, and going to 0.51 moves it by 3.8. The picture's left edge is at
    // canvas x 640 - 200 - 32 = 408, so the first move takes it to 407.7 and the second to 407.
    const Case cases[] = {
        {"picture moved a third of a pixel",
         [](Image& picture, Image&) {
             picture.node().SetLocalPosition({-200.3f, 0.2f, 0});
         },
         false},
        {"picture moved a pixel",
         [](Image& picture, Image&) {
             picture.node().SetLocalPosition({-201, 0, 0});
         },
         true},
        {"ring a tenth of a pixel on", [](Image&, Image& ring) { ring.SetFillAmount(0.5003f); },
         false},
        {"ring a few pixels on", [](Image&, Image& ring) { ring.SetFillAmount(0.51f); }, true},
        {"ring full", [](Image&, Image& ring) { ring.SetFillAmount(1); }, true},
    };
    for (const Case& c : cases) {
        HeadlessScene scene;
        IdleScreen screen(scene);
        Image& ring = TimerRing(scene, 0.5f);
        Node& pictureNode = scene.root().AddChild("picture");
        pictureNode.SetSize({64, 48});
        pictureNode.SetLocalPosition({-200, 0, 0});
        SurfacePtr pixels = MakeSurface(64, 48);
        SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 30, 140, 60, 200));
        Image& picture = pictureNode.AddComponent<Image>(MakeSprite("Test/p", std::move(pixels)));
        scene.Step(2);
        const std::uint64_t drawn = screen.Drawn();
        // Taken after the count is read, and it must not add to that count, since the cases that
        // show nothing expect it unchanged.
        const std::vector<std::uint8_t> before = scene.Png();
        c.change(picture, ring);
        scene.Step(2);
        EXPECT_EQ(screen.Drawn(), drawn + (c.drawn ? 1 : 0)) << c.name;
        if (!c.drawn) {
            // What a whole drawing of the changed scene gives is what stayed on screen.
            scene.graphics().renderer().Invalidate();
            scene.Step();
            EXPECT_EQ(scene.Png(), before) << c.name;
        }
    }
}

TEST(FrameSkip, AnimationsDrawEveryFrameWhileTheyRunAndStopWhenTheyEnd) {
    HeadlessScene scene;
    IdleScreen screen(scene);
    std::uint64_t drawn = screen.Drawn();
    // 0.5 s is 30 frames at 60 a second, so the 20 steps below fall inside the tween. Asking for
    // at least 19 drawn frames leaves room for one that shows no movement.
    Tween::MoveLocal(screen.square->node(), {300, 0, 0}, 0.5);
    scene.Step(20);
    EXPECT_GE(screen.Drawn(), drawn + 19);
    scene.Step(30);  // the tween ends within these
    drawn = screen.Drawn();
    scene.Step(10);
    EXPECT_EQ(screen.Drawn(), drawn);

    Node& sparks = scene.root().AddChild("sparks");
    Particles& particles = sparks.AddComponent<Particles>(nullptr, 7u);
    EmitSettings burst;
    // Again 30 frames: the particles live through the next 20 steps and are gone within the 30
    // after them.
    burst.lifetime = 0.5f;
    particles.Emit(10, burst);
    scene.Step(20);
    EXPECT_GE(screen.Drawn(), drawn + 19);
    scene.Step(30);
    EXPECT_EQ(particles.alive(), 0u);
    drawn = screen.Drawn();
    scene.Step(10);
    EXPECT_EQ(screen.Drawn(), drawn);
}

TEST(FrameSkip, AScreenshotOfAnIdleSceneHoldsItsPixels) {
    HeadlessScene scene;
    IdleScreen screen(scene);
    scene.Step(30);
    // Moves the square's middle to canvas x 340, so its old middle at 640 has to go back to the
    // clear colour.
    screen.square->node().SetLocalPosition({-300, 0, 0});
    scene.Step(30);
    EXPECT_EQ(scene.PixelAt(640, 360), kBlack);
    EXPECT_EQ(scene.PixelAt(340, 360), kRed);
}

TEST(FrameSkip, DrawingOnlyTheChangedPartGivesTheFrameAWholeDrawingGives) {
    HeadlessScene scene;
    IdleScreen screen(scene);
    // A clipped strip and a timer ring beside the moving square.
    Node& strip = scene.root().AddChild("strip");
    strip.SetSize({400, 60});
    strip.SetLocalPosition({0, 150, 0});
    strip.AddComponent<RectMask>();
    Node& inside = strip.AddChild("inside");
    // Reaches 100 past the mask on either side, so a partial redraw has to keep to the clip just
    // as a whole drawing does.
    inside.SetSize({600, 40});
    inside.AddComponent<Image>().SetColor(Color{40, 90, 200, 255});
    Image& ring = TimerRing(scene);
    scene.Step();

    // The 100 wide square first overlaps its old place, then lies across the label (canvas y
    // 400..500 against 440..480), then partly behind the strip, then across the strip's left edge
    // at x 440, and at last returns to the middle.
    const Vec3 places[] = {{10, 0, 0}, {0, -90, 0}, {50, 140, 0}, {-200, 160, 0}, {0, 0, 0}};
    float fill = 1;
    for (const Vec3& place : places) {
        screen.square->node().SetLocalPosition(place);
        // The fill goes 0.85, 0.7, 0.55, 0.4, 0.25, so in each round two separate places on the
        // screen change.
        ring.SetFillAmount(fill -= 0.15f);
        scene.Step();
        const std::vector<std::uint8_t> part = scene.Png();
        // The whole drawing gives the picture to compare with and is also what the next round
        // starts from, so an error at one place is not carried to the next.
        scene.graphics().renderer().Invalidate();
        scene.Step();
        EXPECT_EQ(part, scene.Png()) << place.x << ", " << place.y;
    }
}

// The boxes of a damage answer from the top left, nullopt for a whole redraw.
std::optional<std::vector<Box>> Boxes(const std::optional<DamageRegion>& damage) {
    // No answer and an empty one differ: nullopt asks for the whole screen, while an empty list
    // says that nothing changed.
    if (!damage) return std::nullopt;
    std::vector<Box> boxes(damage->boxes().begin(), damage->boxes().end());
    // Sorted so that the comparison does not depend on the order in which the region keeps its
    // boxes.
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return boxes;
}

TEST(DrawListDamage, CoversWhatChangedOrAsksForAWholeRedraw) {
    const Quad a = MapBox(Affine{}, Box{10, 10, 20, 20});
    const Quad b = MapBox(Affine{}, Box{100, 50, 20, 20});
    const SDL_Vertex v1[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                              {{10, 0}, {255, 255, 255, 255}, {0, 0}},
                              {{0, 10}, {255, 255, 255, 255}, {0, 0}}};
    // Only the third corner moves, from y 10 to y 30. The bounds grow from 10 x 10 to 10 x 30, and
    // the damage box covers both.
    const SDL_Vertex v2[3] = {v1[0], v1[1], {{0, 30}, {255, 255, 255, 255}, {0, 0}}};
    const auto list = [&](const Quad& fill, std::span<const SDL_Vertex> v, Box clip, Color bg,
                          bool extra) {
        DrawList l;
        l.Clear(bg);
        l.Fill(fill, kRed);
        l.PushClip(clip);
        l.Geometry(nullptr, v, {});
        l.PopClip();
        if (extra) l.Fill(a, kRed);
        return l;
    };
    const Box screen{0, 0, 1280, 720};
    const DrawList shown = list(a, v1, screen, kBlack, false);
    using Boxes_ = std::optional<std::vector<Box>>;
    struct Case {
        const char* name;
        DrawList now;
        Boxes_ damage;
    };
    // A moved fill damages both the place it left and the place it took, and an added fill only
    // its own box. Another clip or clear colour is not narrowed down to boxes and asks for the
    // whole screen.
    const Case cases[] = {
        {"same", list(a, v1, screen, kBlack, false), std::vector<Box>{}},
        {"moved fill", list(b, v1, screen, kBlack, false),
         std::vector<Box>{{10, 10, 20, 20}, {100, 50, 20, 20}}},
        {"changed mesh", list(a, v2, screen, kBlack, false), std::vector<Box>{{0, 0, 10, 30}}},
        {"other clip", list(a, v1, Box{0, 0, 5, 5}, kBlack, false), std::nullopt},
        {"other clear colour", list(a, v1, screen, kRed, false), std::nullopt},
        {"a call more", list(a, v1, screen, kBlack, true), std::vector<Box>{{10, 10, 20, 20}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Boxes(c.now.Damage(shown, {})), c.damage) << c.name;
    }
    // The same call with a texture made since: a new texture may have a released one's address.
    int token = 0;
    SDL_Texture* texture = reinterpret_cast<SDL_Texture*>(&token);  // only compared, never used
    DrawList before, after;
    for (DrawList* l : {&before, &after}) {
        l->Clear(kBlack);
        l->Texture(texture, SDL_Rect{0, 0, 4, 4}, b, kRed, false);
    }
    EXPECT_EQ(Boxes(after.Damage(before, {})), std::vector<Box>{});
    SDL_Texture* const fresh[] = {texture};
    // The lists are equal call for call, so nothing was damaged above. Naming the texture as new
    // damages the box it is drawn in, not its 4 x 4 source rect.
    EXPECT_EQ(Boxes(after.Damage(before, fresh)), (std::vector<Box>{{100, 50, 20, 20}}));
}

}  // namespace
}  // namespace engine::gfx
