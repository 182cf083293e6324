/*
 * Runs the demo scene without a window, using the real generated pictures. The suite draws them
 * once into a shared store, and each rendering or tapping test loads them into a fresh scene
 * before building a page, so no scene state passes between tests. The tests cover the picture
 * folders, repeatable rendering, page switching and the card style choice.
 */
#include "client/look/demo/demo_scene.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/testing/png_compare.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta::demo {
namespace {

using namespace engine;
using namespace engine::gfx;

// The generated pictures, made once for the suite (slow under sanitizers) and shared.
class DemoScene : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        art_ = std::make_unique<Pictures>();
        art::AddGeneratedArt(*art_, art::GenerateArt());
    }
    static void TearDownTestSuite() { art_.reset(); }

    // A fresh scene holding the shared pictures in their order.
    static void Load(HeadlessScene& scene) {
        // Only the folders named here reach the scene, so a picture folder the demo starts to use
        // must be added to this list.
        for (const char* folder : {"Cards", "Cards1", "Table", "Ui", "Icon", "Avatar", "Emoji",
                                   "Lobby", "Profile", "Robot", "Gift"}) {
            for (const SpriteRef& sprite : art_->Folder(folder))
                scene.graphics().pictures().Add(sprite);
        }
    }

    static void MaybeSave(const HeadlessScene& scene, const std::string& name) {
        // People look at these: set CORVANTA_SCREENSHOT_DIR to keep them.
        if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR")) {
            // Creates missing parent folders too, and does nothing if the folder is already there.
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(scene.SavePng(std::filesystem::path(dir) / name));
        }
    }

    static inline std::unique_ptr<Pictures> art_;
};

TEST_F(DemoScene, CardFoldersLoadInTheGeneratedOrder) {
    for (const char* style : {"Cards", "Cards1"}) {
        const std::vector<SpriteRef> cards = art_->Folder(style);
        ASSERT_EQ(cards.size(), 53u) << style;
        for (const SpriteRef& card : cards) {
            // Design size is pixels over pixels-per-unit, so the pictures may be drawn at a higher
            // resolution as long as the quotient stays 85 by 125.
            EXPECT_FLOAT_EQ(card->Width() / card->pixelsPerUnit, 85) << card->path;
            EXPECT_FLOAT_EQ(card->Height() / card->pixelsPerUnit, 125) << card->path;
        }
        EXPECT_NE(art_->Find(std::string(style) + "/j"), nullptr);
        EXPECT_NE(art_->Find(std::string(style) + "/f-13"), nullptr);
    }
    EXPECT_GE(art_->Folder("Avatar").size(), 12u);
    EXPECT_GE(art_->Folder("Emoji").size(), 12u);
    EXPECT_TRUE(art_->Find("Ui/panel")->borders.Any()) << "panels are 9-sliced";
}

TEST_F(DemoScene, EachPageRendersToTheSameBytesTwice) {
    for (const char* page : {"table", "widgets", "pictures"}) {
        // Both runs build their own scene, so a difference means that rendering depends on
        // something besides the page and the number of steps. The second run saves over the first
        // one's screenshot, as the name holds only the page.
        std::vector<std::uint8_t> runs[2];
        for (auto& png : runs) {
            HeadlessScene scene;
            Load(scene);
            demo::BuildDemoScene(scene.root(), scene.graphics(), page);
            scene.Step(90);  // a second and a half: rings running, a card turning
            png = scene.Png();
            MaybeSave(scene, std::string("demo-") + page + ".png");
        }
        // Two blank pictures would also be equal; the size check makes sure that something was
        // drawn.
        EXPECT_GT(runs[0].size(), 10000u) << page;
        EXPECT_EQ(runs[0], runs[1]) << page;
    }
}

TEST_F(DemoScene, CornerButtonSwitchesPages) {
    HeadlessScene scene;
    Load(scene);
    demo::BuildDemoScene(scene.root(), scene.graphics(), "table");
    scene.Step();
    const SurfacePtr before = scene.Frame();
    // The corner button is 540 right of the centre and 320 below it, at pixel (1180, 680).
    scene.Tap({640 + 540, 360 + 320});
    EXPECT_FALSE(scene.root().Find("table")->activeSelf());
    EXPECT_TRUE(scene.root().Find("widgets")->activeSelf());
    EXPECT_GT(DifferentPixels(before.get(), scene.Frame().get(), 8), 100000);
    // Back has to return from the widgets page to the table, as "Play" does below.
    scene.input().Back();
    scene.Step();
    EXPECT_TRUE(scene.root().Find("table")->activeSelf());

    scene.Tap({640 + 540, 360 + 320});
    scene.Tap({244, 560});  // "Play" goes back to the table
    EXPECT_TRUE(scene.root().Find("table")->activeSelf());
    scene.Tap({640 + 540, 360 + 320});
    scene.Tap({546, 560});  // "Quit"
    EXPECT_TRUE(scene.graphics().quitRequested());
}

TEST_F(DemoScene, StyleChoiceRepaintsTheHand) {
    HeadlessScene scene;
    Load(scene);
    demo::BuildDemoScene(scene.root(), scene.graphics(), "widgets");
    scene.Step();
    // The hand belongs to the table page but is found while the widgets page is the one asked for,
    // so both pages must exist from the start. The reference is kept across the tap, so the style
    // change has to swap the sprites on the same nodes.
    Node& hand = *scene.root().Find("table/hand");
    EXPECT_EQ(hand.child(0).GetComponent<Image>()->sprite()->path, "Cards/k-1");
    scene.Tap({640 - 160, 360 - 190});  // "4 colours"
    EXPECT_EQ(hand.child(0).GetComponent<Image>()->sprite()->path, "Cards1/k-1");
    EXPECT_EQ(hand.child(12).GetComponent<Image>()->sprite()->path, "Cards1/j");
}

}  // namespace
}  // namespace corvanta::demo
