#include "client/app/scene_pictures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/session/scene/session_scene.hpp"
#include "client/testing/net/fakes.hpp"
#include "client/testing/session/fake_device.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {
namespace {

constexpr const char* kBase = "http://127.0.0.1:8642/";

// The loader as the assembled scene connects it: the link's server address, the app's HTTP
// client and the real picture decoder.
TEST(ScenePictures, ALoaderFetchesAndDecodesAServerPicture) {
    engine::gfx::HeadlessScene drawn;
    // The picture the fake server sends: a frame with a red square in its middle, as PNG.
    engine::Node& square = drawn.root().AddChild("square");
    square.SetSize({200, 200});
    square.AddComponent<engine::gfx::Image>().SetColor({255, 0, 0, 255});
    drawn.Step();
    const std::vector<std::uint8_t> png = drawn.Png();
    engine::Destroy(square);
    drawn.Step();

    MemoryPreferences prefs;
    testing::FakeSocket socket;
    testing::FakeHttp http;
    testing::FakeDevice device;
    SessionSettings settings;
    settings.link.serverUrls = {"http://dev.invalid/", kBase};
    settings.link.server = ChooseSERVER::Live;
    settings.link.isEncrypt = false;
    SessionScene session(drawn.engine(), settings,
                         SessionPorts{prefs, device, http, socket, [] { return DateTime{}; }, 1});

    engine::Node& holder = drawn.root().AddChild("picture");
    auto& icon = holder.AddComponent<engine::gfx::Image>();
    auto& loader = holder.AddComponent<IMGLoader>(
        icon, nullptr, ScenePictures(drawn.graphics().pictures(), http, session.link()));
    drawn.Step();

    loader.LoadIMG("images/a b.png", false);
    ASSERT_TRUE(http.Answer("http://127.0.0.1:8642/images/a%20b.png",
                            testing::FakeHttp::Ok(std::string(png.begin(), png.end()))));
    drawn.Step();
    ASSERT_TRUE(loader.isLoaded());
    ASSERT_NE(icon.sprite(), nullptr);
    EXPECT_EQ(icon.sprite()->Width(), engine::kCanvasWidth);
    EXPECT_EQ(icon.sprite()->Height(), engine::kCanvasHeight);

    // Shown full screen, the downloaded picture is the one the server sent.
    holder.SetSize(engine::kCanvasSize);
    drawn.Step();
    EXPECT_EQ(drawn.PixelAt(640, 360), (engine::gfx::Color{255, 0, 0, 255}));
    EXPECT_EQ(drawn.PixelAt(100, 100), (engine::gfx::Color{0, 0, 0, 255}));
}

}  // namespace
}  // namespace corvanta
