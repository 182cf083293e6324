#include "client/services/images/img_loader.hpp"

#include <gtest/gtest.h>

#include "client/services/images/picture_reference.hpp"
#include "client/testing/net/fakes.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace corvanta {
namespace {

using Kind = PictureSource::Kind;
// Relative references are joined to this loopback address and accepted, while a full address
// naming the same host is refused. The table holds both cases.
constexpr const char* kBase = "http://127.0.0.1:8642/";

TEST(PictureReference, ResolvesAsTheTableSays) {
    // Knows a single robot, so "robo_9" is not found and falls through to a download.
    const auto robots = [](const std::string& name) { return name == "robo_3"; };
    struct Case {
        const char* reference;
        bool isRobo;
        Kind kind;
        std::size_t avatar;
        const char* target;  // robot name or address
    };
    const Case cases[] = {
        {"", false, Kind::None, 0, ""},
        {"-1", false, Kind::None, 0, ""},
        {"-1", true, Kind::None, 0, ""},
        {"7", false, Kind::Avatar, 7, ""},
        {"07", false, Kind::Avatar, 7, ""},
        {"11", false, Kind::Avatar, 11, ""},
        {"12", false, Kind::Download, 0, "http://127.0.0.1:8642/12"},
        {"42", false, Kind::Download, 0, "http://127.0.0.1:8642/42"},
        {"7a", false, Kind::Download, 0, "http://127.0.0.1:8642/7a"},
        {"123", false, Kind::Download, 0, "http://127.0.0.1:8642/123"},
        {"images/a b.png", false, Kind::Download, 0, "http://127.0.0.1:8642/images/a%20b.png"},
        {R"(images\/x.png)", false, Kind::Download, 0, "http://127.0.0.1:8642/images/x.png"},
        {"https://cdn.example/p.png", false, Kind::Download, 0, "https://cdn.example/p.png"},
        {"https://cdn.example/p.png", true, Kind::Download, 0, "https://cdn.example/p.png"},
        {"http://cdn.example:8080/p.png?s=1", false, Kind::Download, 0,
         "http://cdn.example:8080/p.png?s=1"},
        // A peer's address may not lead elsewhere than a public web host.
        {"file:///home/me/.ssh/id_rsa#http", false, Kind::None, 0, ""},
        {"ftp://cdn.example/http.png", false, Kind::None, 0, ""},
        {"javascript:alert('http')", false, Kind::None, 0, ""},
        {"http://127.0.0.1:8642/uploads/x.png", false, Kind::None, 0, ""},
        {"http://localhost/p.png", false, Kind::None, 0, ""},
        {"http://10.1.2.3/p.png", false, Kind::None, 0, ""},
        {"http://172.20.0.1/p.png", false, Kind::None, 0, ""},
        {"http://192.168.1.1/p.png", false, Kind::None, 0, ""},
        {"http://169.254.169.254/latest/meta-data", true, Kind::None, 0, ""},
        {"http://2130706433/p.png", false, Kind::None, 0, ""},
        {"http://[::1]/p.png", false, Kind::None, 0, ""},
        {"http://[fd00::1]:80/p.png", false, Kind::None, 0, ""},
        {"https://cdn.example@127.0.0.1/p.png", false, Kind::None, 0, ""},
        {"https://172.32.0.1/p.png", false, Kind::Download, 0, "https://172.32.0.1/p.png"},
        {"robo_3", true, Kind::Robot, 0, "robo_3"},
        {"robo_9", true, Kind::Download, 0, "http://127.0.0.1:8642/robo_9"},
        {"7", true, Kind::Download, 0, "http://127.0.0.1:8642/7"},
    };
    for (const auto& c : cases) {
        const PictureSource s = ResolvePicture(c.reference, c.isRobo, 12, robots, kBase);
        // The kind is compared for each case, the other fields only where that kind uses them; a
        // case's avatar of 0 or empty target is otherwise just a filler.
        EXPECT_EQ(s.kind, c.kind) << c.reference;
        if (c.kind == Kind::Avatar) {
            EXPECT_EQ(s.avatar, c.avatar) << c.reference;
        }
        if (c.kind == Kind::Robot) {
            EXPECT_EQ(s.robot, c.target);
        }
        if (c.kind == Kind::Download) {
            EXPECT_EQ(s.url, c.target) << c.reference;
        }
    }
}

// The checks look only at the path, so the second argument can stay null.
engine::gfx::SpriteRef Named(const std::string& path) {
    return engine::gfx::MakeSprite(path, nullptr);
}

class ImgLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Gives the paths "Avatar/0" to "Avatar/11", the same count the resolver table uses.
        for (int i = 0; i < 12; ++i) pictures.Add(Named("Avatar/" + std::to_string(i)));
        pictures.Add(Named("Robot/robo_3"));
        engine::Node& node = engine.root().AddChild("Picture");
        icon = &node.AddComponent<engine::gfx::Image>();
        indicator = &node.AddChild("Indicator");
        // The last function replaces image decoding: a body "42" becomes a sprite with the path
        // "Downloaded/42", so no real picture bytes are needed.
        loader = &node.AddComponent<IMGLoader>(
            *icon, indicator,
            PictureServices{pictures, http, [] { return std::string(kBase); },
                            [](const std::string& bytes) { return Named("Downloaded/" + bytes); }});
        engine.Frame();
    }

    engine::VirtualClock clock;
    engine::Engine engine{clock};
    engine::gfx::Pictures pictures;
    testing::FakeHttp http;
    engine::gfx::Image* icon = nullptr;
    engine::Node* indicator = nullptr;
    IMGLoader* loader = nullptr;
};

TEST_F(ImgLoaderTest, BuiltInPicturesNeedNoRequest) {
    loader->LoadIMG("7", false);
    EXPECT_EQ(icon->sprite()->path, "Avatar/7");
    loader->LoadIMG("robo_3", true);
    EXPECT_EQ(icon->sprite()->path, "Robot/robo_3");
    // References that resolve to no picture leave the icon alone: the robot from the call before
    // is still shown, no request goes out and the indicator stays hidden.
    loader->LoadIMG("-1", false);
    loader->LoadIMG("", false);
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(icon->sprite()->path, "Robot/robo_3");
    EXPECT_FALSE(loader->indicatorShown());
    EXPECT_TRUE(loader->isLoaded());
}

TEST_F(ImgLoaderTest, LastDownloadToFinishWinsAndFailureKeepsPicture) {
    // The first request is answered last. The icon must end on its picture, since the order of
    // finishing decides and not the order of asking.
    loader->LoadIMG("42", false);
    loader->LoadIMG("https://cdn.example/b.png", false);
    EXPECT_TRUE(loader->indicatorShown());
    ASSERT_EQ(http.requests,
              (std::vector<std::string>{"http://127.0.0.1:8642/42", "https://cdn.example/b.png"}));
    ASSERT_EQ(http.pending.size(), 2u);
    for (const auto& pending : http.pending)
        EXPECT_EQ(pending.request.maxBodyBytes, kMaxPictureBytes);
    // An address a player chose may reach only public hosts; the game server's own paths are not
    // limited (in development it runs on this machine).
    EXPECT_FALSE(http.pending[0].request.publicAddressesOnly);
    EXPECT_TRUE(http.pending[1].request.publicAddressesOnly);
    http.Answer("https://cdn.example/b.png", testing::FakeHttp::Ok("b"));
    http.Answer("http://127.0.0.1:8642/42", testing::FakeHttp::Ok("42"));
    EXPECT_EQ(icon->sprite()->path, "Downloaded/42");
    // Both downloads have been answered by now, so nothing is left for the indicator to announce.
    EXPECT_FALSE(loader->indicatorShown());

    loader->LoadDirectImage("https://cdn.example/gone.png");
    // A refused download changes nothing in the icon; the sprite from the previous answer stays.
    http.Answer("https://cdn.example/gone.png", testing::FakeHttp::Refused());
    EXPECT_EQ(icon->sprite()->path, "Downloaded/42");
    // The count of running downloads is read only after one more frame.
    engine.Frame();
    EXPECT_EQ(loader->downloadsInFlight(), 0u);
}

TEST_F(ImgLoaderTest, DisabledLoaderAbandonsAndIgnores) {
    loader->LoadIMG("images/a b.png", false);
    loader->SetEnabled(false);
    // The answer arrives after the loader was disabled. It must not reach the icon, which has had
    // no sprite so far and so stays null.
    http.Answer("http://127.0.0.1:8642/images/a%20b.png", testing::FakeHttp::Ok("late"));
    EXPECT_EQ(icon->sprite(), nullptr);
    loader->LoadIMG("https://cdn.example/c.png", false);
    // Still just the request from before the disabling: a disabled loader does not start new ones.
    EXPECT_EQ(http.requests.size(), 1u);
}

}  // namespace
}  // namespace corvanta
