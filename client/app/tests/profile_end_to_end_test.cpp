// The profile against the real development server: an avatar bought and a photo uploaded, each
// seen by another player.
#include <filesystem>
#include <fstream>

#include "client/app/tests/e2e_clients.hpp"
#include "client/social/profile/avatar_rend.hpp"
#include "client/social/profile/avatar_ui.hpp"
#include "client/social/profile/profile_ui.hpp"
#include "engine/gfx/pictures/picture_files.hpp"
#include "engine/gfx/render/png.hpp"

namespace corvanta {
namespace {

using e2e::Client;
using e2e::Json;

// Shared steps for the two tests: one client changes its own picture, then a second one looks at
// that profile, so a pass needs the change to have reached the server and not just the first
// client's state.
class ProfileEndToEnd : public e2e::EndToEnd {
  protected:
    void SetUp() override {
        // Plain avatar pictures, so that avatar numbers show without a download.
        for (int i = 0; i < 12; ++i) {
            graphics.pictures().Add(engine::gfx::MakeSprite("Avatar/" + std::to_string(i),
                                                            engine::gfx::MakeSurface(4, 4)));
        }
    }

    // Signed in, the server's prices known, the own profile open.
    ProfileUI& SignInAndOpenProfile(Client& client) {
        SessionState& state = client.scene.gs().state();
        // The ASSERT_ macros need a function returning void, so a wait that times out here is
        // recorded by EXPECT_ and the steps go on.
        EXPECT_TRUE(
            RunUntil([&] { return client.dashboard().isShown(); }, std::chrono::seconds(20)));
        EXPECT_TRUE(
            RunUntil([&] { return !state.avatarPrices.empty(); }, std::chrono::seconds(10)));
        client.dashboard().OnDashboardBtnClick("profile");
        EXPECT_TRUE(
            RunUntil([] { return ProfileUI::Inst() != nullptr; }, std::chrono::seconds(10)));
        return *ProfileUI::Inst();
    }

    // A second player, signed in on another device, opens `userId`'s profile and waits for the
    // picture the server holds to show there; null when it never shows.
    engine::gfx::SpriteRef PictureSeenByAnotherPlayer(
        int port, const std::string& userId,
        const std::function<bool(const engine::gfx::SpriteRef&)>& shows) {
        // The separate device name is there to give the viewer an account of its own, which the id
        // check below confirms; otherwise a player would be looking at its own profile.
        Client viewer(engine, graphics, port, std::nullopt, "e2e-viewer-device");
        EXPECT_TRUE(
            RunUntil([&] { return viewer.dashboard().isShown(); }, std::chrono::seconds(20)));
        EXPECT_NE(viewer.scene.gs().state().myProfile.id_, userId);
        viewer.scene.gs().Send(request::ShowProfile(userId));
        engine::gfx::SpriteRef shown;
        RunUntil(
            [&] {
                // Looked up afresh on each poll, since the screen may not be open yet. The id is
                // compared before the picture, so somebody else's profile cannot end the wait.
                auto profile = ProfileUI::Inst();
                shown = profile ? profile->view().picture->sprite() : nullptr;
                return profile && profile->details().id_ == userId && shows(shown);
            },
            std::chrono::seconds(10));
        // `shows` is asked once more because the wait's own result is dropped. It can be handed a
        // null sprite here, after a timeout with no profile open, so a predicate passed in has to
        // cope with null.
        return shows(shown) ? shown : nullptr;
    }
};

TEST_F(ProfileEndToEnd, AnAvatarBoughtIsChargedOnceAndShownToAnotherPlayer) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    // Kept outside the block, as the first client is destroyed before the second player looks the
    // account up.
    std::string buyer;
    {
        Client client(engine, graphics, server.port());
        SessionState& state = client.scene.gs().state();
        ProfileUI& profile = SignInAndOpenProfile(client);
        buyer = state.myProfile.id_;
        const double before = state.myProfile.userCoins;
        ASSERT_GE(before, 500);

        profile.OnProfileOptionBtnClick("avatar");
        ASSERT_TRUE(RunUntil([] { return AvatarUI::Inst() != nullptr; }, std::chrono::seconds(2)));
        AvatarRend* cell = nullptr;
        for (AvatarRend* c : AvatarUI::Inst()->renderList()) {
            if (c->avatarVO().id == 4) cell = c;
        }
        ASSERT_TRUE(cell);
        ASSERT_EQ(cell->avatarVO().price, 500);
        cell->onBuy();
        ASSERT_TRUE(
            RunUntil([&] { return client.Count("buyAvatar") == 1; }, std::chrono::seconds(10)));
        // The reply and the new balance are awaited separately, so the test does not depend on
        // which comes first. A start of 1200 coins has to end at 700.
        ASSERT_TRUE(RunUntil([&] { return state.myProfile.userCoins == before - 500; },
                             std::chrono::seconds(10)));
        EXPECT_EQ(state.myProfile.profileUrl, "4");
        EXPECT_EQ(profile.view().picture->sprite(), graphics.pictures().Find("Avatar/4"));
        EXPECT_EQ(client.dashboard().view().profileImg->sprite(),
                  graphics.pictures().Find("Avatar/4"));

        // Choosing it again is free: the server charges nothing more.
        cell->onBuy();
        // The count includes the first purchase, so 2 means the second answer is in. The balance
        // must then still be down by 500, not 1000, and avatar 4 listed once.
        ASSERT_TRUE(
            RunUntil([&] { return client.Count("buyAvatar") == 2; }, std::chrono::seconds(10)));
        EXPECT_EQ(state.myProfile.userCoins, before - 500);
        EXPECT_EQ(client.Last("buyAvatar")->at("data").at("avatars"), Json::array({4}));
        AvatarUI::Inst()->OnAvatarBtnClick("close");

        // The arrows offer only what the server accepts: past 4 every avatar is paid and not
        // owned, so "next" sends nothing; back to the free 3 and forward to the owned 4 again.
        const struct {
            const char* key;
            const char* shown;
            bool sent;
        } steps[] = {{"next", "4", false}, {"pre", "3", true}, {"next", "4", true}};
        for (const auto& step : steps) {
            // Counted before the click, so that the wait is for this step's answer and not an
            // earlier one.
            const std::size_t answers = client.Count("UA");
            profile.onUIClick(step.key);
            // Checked with no wait in between: the client has to switch its own picture at the
            // click, before the server answers.
            EXPECT_EQ(state.myProfile.profileUrl, step.shown) << step.key;
            if (!step.sent) continue;
            ASSERT_TRUE(RunUntil([&] { return client.Count("UA") == answers + 1; },
                                 std::chrono::seconds(10)));
            EXPECT_EQ(client.Last("UA")->value("status", ""), "success") << step.key;
            EXPECT_EQ(client.Last("UA")->at("data").value("pp", ""), step.shown) << step.key;
        }
        EXPECT_EQ(profile.view().picture->sprite(), graphics.pictures().Find("Avatar/4"));
    }
    // Both clients draw from the same picture store, so comparing sprite references is enough to
    // recognise avatar 4.
    const engine::gfx::SpriteRef avatar = graphics.pictures().Find("Avatar/4");
    EXPECT_TRUE(PictureSeenByAnotherPlayer(server.port(), buyer,
                                           [&](const auto& shown) { return shown == avatar; }));
}

TEST_F(ProfileEndToEnd, AnUploadedPhotoIsThePictureAnotherPlayerSees) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    std::string uploader;
    {
        Client client(engine, graphics, server.port());
        SessionState& state = client.scene.gs().state();
        ProfileUI& profile = SignInAndOpenProfile(client);
        uploader = state.myProfile.id_;

        // Neither this 640 x 480 photo nor the 4 x 4 avatars can pass the 512 x 512 check at the
        // end, so a match means the resized upload was shown.
        engine::gfx::SurfacePtr photo = engine::gfx::MakeSurface(640, 480);
        SDL_FillRect(photo.get(), nullptr, SDL_MapRGBA(photo->format, 30, 120, 200, 255));
        const std::vector<std::uint8_t> png = engine::gfx::EncodePng(photo.get());
        const auto file = server.dir() / "photo.png";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before PhotoChosen is given its path.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        state.isProfilLock = false;
        profile.PhotoChosen(file);
        ASSERT_TRUE(
            RunUntil([&] { return client.Last("UA") != nullptr; }, std::chrono::seconds(15)));
        EXPECT_EQ(client.Last("UA")->value("status", ""), "success");
        // Tests for a prefix: an uploaded picture's address starts with uploads/, where a chosen
        // avatar is a bare number such as 4.
        EXPECT_EQ(state.myProfile.profileUrl.rfind("uploads/", 0), 0u)
            << state.myProfile.profileUrl;
    }
    // The other player's profile screen downloads what the server holds: the 512 x 512 square.
    const engine::gfx::SpriteRef seen = PictureSeenByAnotherPlayer(
        server.port(), uploader,
        [](const auto& shown) { return shown && shown->Width() == 512 && shown->Height() == 512; });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Width(), 512);
}

}  // namespace
}  // namespace corvanta
