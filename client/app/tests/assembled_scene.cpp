/*
 * Builds the session, table, tutorial and lobby for tests, and offers short calls that sign in,
 * push server messages and seat the player. SetUp comes first, because the other calls work on the
 * scene it builds. Sign-ins and pushes are followed by a short Step, so their effects can land
 * before the test goes on.
 */
#include "client/app/tests/assembled_scene.hpp"

namespace corvanta::testing {

void AssembledScene::SetUp() {
    ASSERT_TRUE(BuildSession(3));
    SocketHandler& link = scene->link();
    const PictureServices pictures{graphics.pictures(), http, [&link] { return link.getBaseUrl(); },
                                   DecodePicture};
    TableHooks hooks;
    // `lobby` is still null here; the lambda reads it only when the waiting screen opens.
    AddWaitingScreen(hooks, [this]() -> LobbyScene& { return *lobby; });
    table = std::make_unique<TableScene>(*scene, graphics, pictures, std::move(hooks));
    tutorial = std::make_unique<TutorialAssembly>(*scene, graphics.pictures(), 11);
    LaterScreens later;
    // Must come before `later` is moved into the lobby, or the dashboard would have no way to open
    // the tutorial.
    tutorial->AddTo(later);
    lobby = std::make_unique<LobbyScene>(
        *scene, graphics, platform, pictures,
        LobbySettings{"Come and play rummy with me!", "https://store.example/dev?id=Corvanta"},
        std::move(later));
}

void AssembledScene::SignIn(Json profile) {
    Step(0.1);
    Json data = {{"un", "Guest 42"}, {"chips", 1200}, {"_id", "me"}, {"ult", "guest"},
                 {"lvc", 3},         {"ulp", 30},     {"tlp", 120},  {"pp", "4"}};
    // Merges by key: {"isTutorial", 1} is added to the defaults, while a given "chips" would
    // replace 1200.
    data.update(profile);
    ASSERT_TRUE(SceneHarness::SignIn(Json::object(), data));
    Step(0.05);
}

AssembledScene::Json AssembledScene::Me() {
    return {{"_id", "me"},
            {"si", 0},
            {"s", ""},
            {"inRound", ""},
            {"ps", 0},
            {"cards", Json::array()},
            {"ui", {{"_id", "me"}, {"un", "Guest 42"}, {"si", 0}, {"pp", "4"}}}};
}

void AssembledScene::SeatAlone(int seats) {
    // `ms` carries the seat count while `pi` lists one player, so the default of 4 leaves three
    // seats empty.
    Push("GT", {{"_id", "t1"},
                {"ms", seats},
                {"bv", 100},
                {"potValue", 0},
                {"txt", "Quick"},
                {"pi", Json::array({Me()})},
                {"tst", ""},
                {"tos", -1},
                {"Timer", 0},
                {"joinCode", ""},
                {"ap", 1}});
}

void AssembledScene::Push(const std::string& code, const Json& data) {
    SceneHarness::Push(code, data);
    Step(0.05);
}

}  // namespace corvanta::testing
