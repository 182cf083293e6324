/*
 * Builds blocks in a headless scene and checks the minimum text and touch sizes, then drives a
 * message dialog by pointer. A press beside the button must do nothing, and two quick taps on it
 * must run the callback once and remove the dialog.
 */
#include "client/look/ui/blocks.hpp"

#include <gtest/gtest.h>

#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta::ui {
namespace {

using namespace engine;
using namespace engine::gfx;

TEST(Blocks, KeepTextReadableAndTargetsTouchable) {
    HeadlessScene scene;
    const Pictures& none = scene.graphics().pictures();
    EXPECT_EQ(Label(scene.root(), "tiny", {100, 30}, 10).style().size, kMinTextSize);
    Button& button = TextButton(scene.root(), none, "Go", {30, 20});
    EXPECT_GE(button.node().size().x, kMinTouchSize);
    EXPECT_GE(button.node().size().y, kMinTouchSize);
}

TEST(Blocks, MessageDialogRunsItsButtonOnceAndGoes) {
    HeadlessScene scene;
    int pressed = 0;
    MessageDialog(scene.root(), scene.graphics().pictures(), "Sign in", "Could not sign in.", "OK",
                  [&] { ++pressed; });
    scene.Step();
    Node* dialog = scene.root().Find("dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->Find("panel/close")->activeSelf());

    scene.input().PointerDown({640, 360});  // the message, not the button
    scene.input().PointerUp({640, 360});
    EXPECT_EQ(pressed, 0);
    const Vec3 ok = dialog->Find("panel/button")->position();
    // Node positions count from the canvas centre with y up, pixels from the top-left with y down.
    // The button at (0, -110) is therefore tapped at (640, 470).
    const Point pixel{ok.x + 640, 360 - ok.y};
    scene.input().PointerDown(pixel);
    scene.input().PointerUp(pixel);
    // No Step between the taps, so the second arrives before the dialog is gone.
    scene.input().PointerDown(pixel);
    scene.input().PointerUp(pixel);
    scene.Step();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(scene.root().Find("dialog"), nullptr);
}

}  // namespace
}  // namespace corvanta::ui
