// What shows through the overlays drawn over the sign-in screen: the notice strip and the
// loading overlay's plate keep the screen's own buttons and texts out of their words.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "client/overlays/alert_ui.hpp"
#include "client/overlays/notice_screens.hpp"
#include "client/overlays/preloader.hpp"
#include "client/overlays/views/overlay_views.hpp"
#include "client/session/screens/login_ui.hpp"
#include "client/session/tests/drawn_session.hpp"
#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;

class OverlayLooks : public DrawnSession {
  protected:
    void SetUp() override {
        BuildPicturedScene();
        Step(1.2);  // the network check, then the configuration is asked for
        Configure(Json::object());
        socket.ServerOpens();
        Step(2.0);
        ASSERT_TRUE(scene->login().isShown());
    }

    // Pixels of the drawn frame in [x0, x1) x [y0, y1) (canvas pixels, origin top-left) that
    // are not `colour`.
    int OffColour(int x0, int y0, int x1, int y1, engine::gfx::Color colour) {
        const auto file = std::filesystem::path(::testing::TempDir()) / "overlay-looks.png";
        EXPECT_TRUE(graphics.Capture(file));
        const engine::gfx::SurfacePtr frame = graphics.renderer().ReadFrame();
        if (!frame) return -1;
        int off = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (engine::gfx::ColorAt(*frame, x, y) != colour) ++off;
        return off;
    }
};

// Each region lies beside the overlay's words, over the sign-in screen's hint line or buttons.
TEST_F(OverlayLooks, NothingUnderTheNoticeOrTheLoadingPlateShowsThrough) {
    struct Case {
        const char* what;
        std::function<void(SessionScene&)> show;
        int x0, y0, x1, y1;
        engine::gfx::Color ground;
    };
    const Case cases[] = {
        {"notice over the hint line",
         [](SessionScene& s) { s.notice().ALERT_("2500 chips updated to account.", 3); }, 200, 622,
         440, 678, overlay_views::kNoticeStrip},
        {"loading plate over the sign-in buttons",
         [](SessionScene& s) { s.preloader().EnablePreloader("Logging in as guest", 100, 1); }, 370,
         265, 500, 455, overlay_views::kLoadingPlate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.show(*scene);
        Step(1.2);
        EXPECT_EQ(OffColour(c.x0, c.y0, c.x1, c.y1, c.ground), 0);
        scene->notice().ALERT_("", 0);
        scene->preloader().DisablePreloader();
        Step(0.2);
    }
}

}  // namespace
}  // namespace corvanta
