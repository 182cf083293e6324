/*
 * Draws small node trees in a headless scene and checks the resulting pixels. A test builds nodes
 * under the root, steps the scene to render a frame, then reads pixels from that frame, so a
 * change shows up only after another step. World (0, 0) lands on pixel (640, 360); world y points
 * up while pixel y points down, so world (x, y) is pixel (640 + x, 360 - y). The background is
 * opaque black, which is what the tests expect wherever nothing is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/render/png.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace engine::gfx {
namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

// A solid square of `side` units centred at world (x, y).
Image& Square(Node& parent, float x, float y, float side, Color color) {
    Node& n = parent.AddChild("square");
    n.SetSize({side, side});
    n.SetLocalPosition({x, y, 0});
    auto& image = n.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

class Render : public testing::Test {
  protected:
    // Steps before reading, so changes made since the last call are in the pixel returned.
    Color At(int x, int y) {
        scene.Step();
        return scene.PixelAt(x, y);
    }
    HeadlessScene scene;
};

TEST_F(Render, TreeOrderIsDrawOrder) {
    Square(scene.root(), 0, 0, 100, kRed);
    Image& top = Square(scene.root(), 0, 0, 100, kBlue);
    EXPECT_EQ(At(640, 360), kBlue);
    // Later siblings cover earlier ones, so moving blue to the front of the list puts it
    // underneath red.
    top.node().SetAsFirstSibling();
    EXPECT_EQ(At(640, 360), kRed);
}

TEST_F(Render, CanvasGroupAlphaMultipliesDownTheTree) {
    Node& outer = scene.root().AddChild("outer");
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Node& inner = outer.AddChild("inner");
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Square(inner, 0, 0, 100, Color{255, 255, 255, 255});
    const Color c = At(640, 360);  // a quarter of white over the black clear colour
    // 255 * 0.5 * 0.5 is 63.75; the tolerance of 2 absorbs rounding in the blend.
    EXPECT_NEAR(c.r, 64, 2);
    // Zero on the outer group hides the square although the inner group still has 0.5.
    outer.GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(At(640, 360), (Color{0, 0, 0, 255}));
}

TEST_F(Render, ScaleZeroDrawsNothingButKeepsChildrenAlive) {
    Image& square = Square(scene.root(), 0, 0, 100, kRed);
    square.node().SetLocalScale({0, 0, 0});
    EXPECT_EQ(At(640, 360), (Color{0, 0, 0, 255}));
    // Restoring the scale is enough to bring the square back, so a zero scale must not discard the
    // node or its image.
    square.node().SetLocalScale({1, 1, 1});
    EXPECT_EQ(At(640, 360), kRed);
}

TEST_F(Render, TurningAboutYForeshortensAndIsEdgeOnAt90) {
    Image& card = Square(scene.root(), 0, 0, 200, kRed);
    card.node().SetLocalEulerAngles({0, 60, 0});  // cos 60 = half as wide
    // Half of the 200-unit width is 100, and cos 60 brings it to 50, so the edge falls between the
    // probes at 45 and 55.
    EXPECT_EQ(At(640 + 45, 360), kRed);
    EXPECT_EQ(At(640 + 55, 360), (Color{0, 0, 0, 255}));
    EXPECT_EQ(At(640, 360 + 95), kRed) << "full height";
    card.node().SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(At(640, 360), (Color{0, 0, 0, 255}));
}

TEST_F(Render, RotationAboutZTurnsCounterClockwise) {
    Node& arm = scene.root().AddChild("arm");
    arm.SetLocalEulerAngles({0, 0, 90});
    // The turn takes local (100, 0) to world (0, 100), which is pixel (640, 260); a clockwise turn
    // would put it at (640, 460).
    Square(arm, 100, 0, 20, kRed);  // right of the pivot before the turn, above it after
    EXPECT_EQ(At(640, 260), kRed);
    EXPECT_EQ(At(740, 360), (Color{0, 0, 0, 255}));
}

TEST_F(Render, NestedMasksIntersect) {
    Node& outer = scene.root().AddChild("outer");
    outer.SetSize({200, 200});
    outer.AddComponent<RectMask>();
    Node& inner = outer.AddChild("inner");
    inner.SetSize({200, 200});
    inner.SetLocalPosition({100, 100, 0});
    inner.AddComponent<RectMask>();
    // The outer mask covers pixels 540..740 by 260..460 and the inner one 640..840 by 160..360,
    // leaving 640..740 by 260..360 in common. The square spans 540..940 by 60..460 and so reaches
    // all three probes, which means a black pixel can come only from masking.
    Square(inner, 0, 0, 400, kRed);
    EXPECT_EQ(At(690, 310), kRed);                   // inside both
    EXPECT_EQ(At(590, 310), (Color{0, 0, 0, 255}));  // inside the outer only
    EXPECT_EQ(At(790, 210), (Color{0, 0, 0, 255}));  // inside the inner only
}

struct FillCase {
    float amount;
    bool topRight, bottomRight, bottomLeft, topLeft;
};

// Render is already a testing::Test, so the parameter comes from WithParamInterface; TestWithParam
// would add a second Test base.
class RadialFillRender : public Render, public testing::WithParamInterface<FillCase> {};

TEST_P(RadialFillRender, EmptiesClockwiseFromTwelve) {
    Image& ring = Square(scene.root(), 0, 0, 200, kRed);
    ring.SetType(ImageType::Filled);
    ring.SetFillMethod(FillMethod::Radial360);
    ring.SetFillAmount(GetParam().amount);
    // One step serves all four probes, which sit 60 pixels from the centre on both axes, one in
    // each quadrant.
    scene.Step();
    auto lit = [&](int x, int y) { return scene.PixelAt(x, y) == kRed; };
    EXPECT_EQ(lit(700, 300), GetParam().topRight);
    EXPECT_EQ(lit(700, 420), GetParam().bottomRight);
    EXPECT_EQ(lit(580, 420), GetParam().bottomLeft);
    EXPECT_EQ(lit(580, 300), GetParam().topLeft);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RadialFillRender,
                         testing::Values(FillCase{0.f, false, false, false, false},
                                         FillCase{0.25f, true, false, false, false},
                                         FillCase{1.f, true, true, true, true}));

TEST_F(Render, HorizontalFillShowsTheLeftPart) {
    Image& bar = Square(scene.root(), 0, 0, 200, kBlue);
    bar.SetType(ImageType::Filled);
    // No fill method is set, so this also pins the default. The bar spans 540..740 and a quarter
    // of it ends at 590, between the two probes.
    bar.SetFillAmount(0.25f);
    EXPECT_EQ(At(560, 360), kBlue);
    EXPECT_EQ(At(600, 360), (Color{0, 0, 0, 255}));
}

TEST_F(Render, PictureIsTintedAndFaded) {
    SurfacePtr white = MakeSurface(4, 4);
    SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    Image& image = Square(scene.root(), 0, 0, 100, Color{0, 255, 0, 255});
    // White multiplied by the green tint gives exactly green, so a picture drawn untinted would
    // show up as white.
    image.SetSprite(MakeSprite("Test/white", std::move(white)));
    EXPECT_EQ(At(640, 360), (Color{0, 255, 0, 255}));
    image.node().SetLocalEulerAngles({0, 0, 30});  // the triangle path tints through vertex colours
    EXPECT_EQ(At(640, 360), (Color{0, 255, 0, 255}));
}

// A scene with text, pictures, fills and alpha: everything a screen uses.
void BuildMixedScene(HeadlessScene& scene) {
    Node& panel = scene.root().AddChild("panel");
    panel.SetSize({600, 300});
    panel.AddComponent<Image>().SetColor(Color{240, 236, 228, 255});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.9f);
    Node& title = panel.AddChild("title");
    title.SetSize({560, 60});
    title.SetLocalPosition({0, 100, 0});
    TextStyle style;
    style.size = 32;
    style.bold = true;
    style.color = Color{20, 30, 40, 255};
    style.horizontal = HAlign::Center;
    title.AddComponent<Text>("Daily <color=#c08000>bonus</color> <i>ready</i>", style);
    Image& ring = Square(panel, -150, -40, 120, Color{40, 200, 90, 255});
    ring.SetType(ImageType::Filled);
    ring.SetFillMethod(FillMethod::Radial360);
    ring.SetFillAmount(0.6f);
    Square(panel, 150, -40, 120, kBlue).node().SetLocalEulerAngles({0, 0, 15});
}

TEST(RenderRepeat, SameSceneGivesIdenticalPngBytes) {
    std::vector<std::uint8_t> first, second;
    for (auto* out : {&first, &second}) {
        // A fresh scene for each pass gives both the same starting state, so any difference comes
        // from rendering itself.
        HeadlessScene scene;
        BuildMixedScene(scene);
        scene.Step(3);
        *out = scene.Png();
    }
    // Keeps two empty or trivially small outputs from passing as identical.
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
}

TEST(RenderText, TextIsDrawnWithMarkupColours) {
    HeadlessScene scene;
    Node& label = scene.root().AddChild("label");
    label.SetSize({400, 80});
    TextStyle style;
    style.size = 48;
    style.bold = true;
    style.color = Color{255, 255, 255, 255};
    label.AddComponent<Text>("<color=red>IIII</color>IIII", style);
    scene.Step();
    int red = 0, white = 0;
    const SurfacePtr frame = scene.Frame();
    // Scans the middle row across the label's full 400-pixel width. The upright strokes of the
    // letters cross that row, and exact comparison leaves out blended edge pixels.
    for (int x = 440; x < 840; ++x) {
        const Color c = ColorAt(*frame, x, 360);
        red += c == kRed;
        white += c == Color{255, 255, 255, 255};
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 10);
}

struct AlignCase {
    HAlign horizontal;
    VAlign vertical;
    int inkLeftMin, inkLeftMax;  // where the text's first lit column may fall
    int inkTopMin, inkTopMax;    // and its first lit row
};

class TextAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextInsideItsRect) {
    HeadlessScene scene;
    Node& label = scene.root().AddChild("label");
    label.SetSize({600, 300});  // canvas pixels 340..940 by 210..510
    TextStyle style;
    style.size = 40;
    style.horizontal = GetParam().horizontal;
    style.vertical = GetParam().vertical;
    label.AddComponent<Text>("Hello", style);
    scene.Step();
    const SurfacePtr frame = scene.Frame();
    // If nothing is lit these stay at 9999 and the upper bounds fail, so missing text can't pass.
    int left = 9999, top = 9999;
    // The scan reaches 10 pixels beyond the rect on every side, so ink spilling over the left or
    // top edge is caught.
    for (int y = 200; y < 520; ++y) {
        for (int x = 330; x < 950; ++x) {
            if (ColorAt(*frame, x, y).r > 128) left = std::min(left, x), top = std::min(top, y);
        }
    }
    EXPECT_GE(left, GetParam().inkLeftMin);
    EXPECT_LE(left, GetParam().inkLeftMax);
    EXPECT_GE(top, GetParam().inkTopMin);
    EXPECT_LE(top, GetParam().inkTopMax);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, TextAlignment,
    testing::Values(AlignCase{HAlign::Left, VAlign::Top, 340, 350, 210, 225},
                    AlignCase{HAlign::Center, VAlign::Middle, 560, 620, 340, 370},
                    AlignCase{HAlign::Right, VAlign::Bottom, 800, 850, 460, 495}));

}  // namespace
}  // namespace engine::gfx
