#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/app/graphics.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace engine::gfx {
namespace {

// A real window on SDL's dummy video driver: letter-boxing and the mapping of window
// positions to canvas units, as a player's mouse meets them.
class WindowMode : public testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        GraphicsOptions options;
        options.headless = false;
        options.windowWidth = 1600;  // wider than the canvas: bars left and right
        options.windowHeight = 700;
        graphics.emplace(engine, options);
        if (!graphics->ok()) GTEST_SKIP() << "no dummy video driver";
    }
    void Click(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(graphics->renderer().Window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
        clock.Advance(1.0 / 60);
        engine.Frame();
    }

    void Touch(float x, float y) {
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.windowID = SDL_GetWindowID(graphics->renderer().Window());
            e.tfinger.fingerId = 1;
            e.tfinger.x = x / 1600.f;  // SDL gives fingers as fractions of the window
            e.tfinger.y = y / 700.f;
            SDL_PushEvent(&e);
        }
        clock.Advance(1.0 / 60);
        engine.Frame();
    }

    VirtualClock clock;
    Engine engine{clock};
    std::optional<Graphics> graphics;
};

TEST_F(WindowMode, WindowPositionsMapToTheLetterBoxedCanvas) {
    // A button in the canvas's top-left corner.
    Node& corner = engine.root().AddChild("corner");
    corner.SetSize({100, 100});
    corner.SetLocalPosition({-590, 310, 0});
    corner.AddComponent<Image>();
    int clicks = 0;
    corner.AddComponent<Button>().onClick().AddListener([&] { ++clicks; });
    clock.Advance(1.0 / 60);
    engine.Frame();

    // The canvas is 700 / 720 of its size, centred: its left edge at x = (1600 - 1244.4) / 2.
    Click(178 + 20, 20);
    EXPECT_EQ(clicks, 1);
    Click(100, 20);  // in the bar left of the canvas
    EXPECT_EQ(clicks, 1);
    Touch(178 + 20, 20);
    EXPECT_EQ(clicks, 2);
    Touch(178 + 150, 20);  // right of the button
    EXPECT_EQ(clicks, 2);

    const SurfacePtr frame = graphics->renderer().ReadFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->w, kCanvasWidth);
    EXPECT_EQ(frame->h, kCanvasHeight);
}

}  // namespace
}  // namespace engine::gfx
