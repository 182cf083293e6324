// The platform part as the app assembles it beside the session, the lobby and the table: every
// button of theirs that leads into it opens the real screen, and each login reply sends the
// push token.
#include "client/app/platform_scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/app/daily_bonus_answer.hpp"
#include "client/lobby/tests/lobby_scene.hpp"
#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/rewards/free_chips/free_chips.hpp"
#include "client/services/ads/screens/ad_screens.hpp"
#include "client/services/pages/more_game_ui.hpp"
#include "client/services/pages/store_prompts.hpp"
#include "client/services/pages/web_view_ui.hpp"
#include "client/services/settings/setting_ui.hpp"
#include "client/session/screens/login_ui.hpp"
#include "client/table/autoplay/auto_player.hpp"
#include "client/table/scene/table_scene.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "engine/core/engine.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

class PlatformAssembly : public DrawnLobby {
  protected:
    void SetUp() override {
        dataFolder =
            fs::temp_directory_path() / ("corvanta-platform-" + std::to_string(::getpid()));
        fs::create_directories(dataFolder);
        BuildSession();
        SessionScene& scene = *game->session;
        const PictureServices pictures{graphics.pictures(), http,
                                       [&scene] { return scene.link().getBaseUrl(); },
                                       DecodePicture};
        PlatformSettings settings;
        settings.dataFolder = dataFolder;
        settings.privacyPolicyUrl = "https://corvanta.example/privacy";
        parts = std::make_unique<PlatformScene>(scene, PlatformPorts{graphics.pictures(), pictures},
                                                std::move(settings));
        table = std::make_unique<TableScene>(scene, graphics, pictures, parts->TableScreens({}));
        BuildLobby(parts->LobbyScreens({}));
    }
    void TearDown() override {
        game->lobby.reset();
        table.reset();
        parts.reset();
        game.reset();
        fs::remove_all(dataFolder);
    }

    // The consent form covers the screen at the first start until it is answered.
    void AnswerConsent() {
        Step(0.1);
        ASSERT_TRUE(ConsentFormUI::Inst());
        ConsentFormUI::Inst()->Answer(true);
        Step(0.6);
    }

    fs::path dataFolder;
    std::unique_ptr<PlatformScene> parts;
    std::unique_ptr<TableScene> table;
};

TEST_F(PlatformAssembly, EveryDashboardButtonIntoThePlatformOpensItsScreen) {
    SignIn();
    AnswerConsent();
    struct Case {
        const char* path;
        std::function<engine::Node*()> opened;  // the screen the tap opened, or null
    };
    const auto node = [](auto instance) -> engine::Node* {
        return instance ? &instance->node() : nullptr;
    };
    const auto openSettings = [this]() -> engine::Node* {
        return parts->settings().alpha() > 0.99f ? &parts->settings().node() : nullptr;
    };
    const Case cases[] = {
        {"Screens/Dashboard/ButtonBar/freechips", [&] { return node(FreeChips::Inst()); }},
        {"Screens/Dashboard/PlayerBar/chipsPill/freechips",
         [&] { return node(FreeChips::Inst()); }},
        {"Screens/Dashboard/PlayerBar/rate", [&] { return node(RateUs::Inst()); }},
        {"Screens/Dashboard/ButtonBar/rules", [&] { return node(WebViewUI::Inst()); }},
        // No promoted games are listed: the more-games web page stands in.
        {"Screens/Dashboard/ButtonBar/moregames", [&] { return node(WebViewUI::Inst()); }},
        {"Screens/Dashboard/PlayerBar/setting", openSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        session().notice().ALERT_("", 0);
        ASSERT_TRUE(Tap(c.path));
        Step(0.8);
        EXPECT_EQ(notice(), "");
        engine::Node* opened = c.opened();
        ASSERT_NE(opened, nullptr);
        if (opened == &parts->settings().node()) {
            EXPECT_TRUE(parts->settings().rowShown(1)) << "a guest is offered a social account";
            parts->settings().OnSettingBtnClick("close");
        } else {
            engine::Destroy(*opened);
        }
        Step(0.6);
        if (auto advert = HouseAdvertUI::Inst()) advert->Close();  // a closing's advert chance
        Step(0.1);
    }
    const auto& opened = device.opened;
    ASSERT_EQ(opened.size(), 2u) << "both pages open in the system browser";
    EXPECT_EQ(opened[0].rfind("https://rules.example/rules/", 0), 0u) << opened[0];
    EXPECT_EQ(opened[1].rfind("https://games.example/PreMoreGames?keyword=", 0), 0u) << opened[1];
}

TEST_F(PlatformAssembly, TheDailyBonusOpensOnTheDashboardWhenTheLoginCarriesOne) {
    SignIn(
        {{"chips", 6200},
         {"bonus", {{"total_chips", 1700}, {"bonus_index", 2}, {"day_bonus", 200}, {"day", 3}}}});
    Step(0.5);
    ASSERT_TRUE(DailyBonusUI::Inst());
    EXPECT_EQ(DailyBonusUI::Inst()->node().parent(), &dashboard().node());
    EXPECT_DOUBLE_EQ(state().myProfile.userCoins, 6200) << "the reply's balance holds the bonus";

    // The wheel has no close: the back key neither skips the prize nor goes past it.
    int raised = 0;
    graphics.input().backPressed.Subscribe([&raised] { ++raised; });
    graphics.input().Back();
    Step(0.5);
    EXPECT_TRUE(DailyBonusUI::Inst());
    EXPECT_EQ(raised, 0);
}

// The headless player presses the table slot only once it has answered what stood over the
// dashboard through those screens' own buttons: the consent form refused, the bonus spun and
// collected without its video, an advert that showed closed. It reaches the table with nothing
// over it.
TEST_F(PlatformAssembly, TheHeadlessPlayerAnswersTheDashboardsScreensBeforeItJoins) {
    SignIn(
        {{"chips", 6200},
         {"bonus", {{"total_chips", 1700}, {"bonus_index", 2}, {"day_bonus", 200}, {"day", 3}}}});
    Push({{"en", "TL"}, {"status", "success"}, {"data", Tables(1)}});
    const auto standing = [] {
        std::vector<std::string> over;
        if (ConsentFormUI::Inst()) over.push_back("consent form");
        if (DailyBonusUI::Inst()) over.push_back("daily bonus");
        if (HouseAdvertUI::Inst()) over.push_back("advert");
        if (RewardedVideoUI::Inst()) over.push_back("video");
        return over;
    };
    ASSERT_EQ(standing(), (std::vector<std::string>{"consent form", "daily bonus"}));
    std::optional<std::vector<std::string>> overAtJoin;
    AutoPlayer::Options options;
    options.answerOverDashboard = DailyBonusAnswer{};
    options.joinTable = [&](std::size_t entry) {
        overAtJoin = standing();
        dashboard().OnPlayOptionClick(static_cast<std::int32_t>(entry));
    };
    engine.root().AddChild("AutoPlayer").AddComponent<AutoPlayer>(std::move(options));
    bool advertShown = false;
    bool videoShown = false;
    for (double t = 0; t < 60 && !overAtJoin; t += 0.1) {
        Step(0.1);
        videoShown = videoShown || RewardedVideoUI::Inst();
        // An advert after the collect, as the bonus's closing may show one.
        if (!advertShown && !state().isDailyBonus && DailyBonusUI::Inst())
            advertShown = parts->ads().ads().showInterstitialAd(false);
    }
    ASSERT_TRUE(overAtJoin) << "the player never pressed the table slot";
    EXPECT_EQ(*overAtJoin, std::vector<std::string>{});
    EXPECT_TRUE(advertShown);
    EXPECT_FALSE(videoShown) << "no extra-coins video";
    EXPECT_FALSE(state().isDailyBonus) << "the bonus was collected";
    EXPECT_TRUE(parts->ads().admob().isInitialized()) << "the consent step finished";
    ASSERT_EQ(Requests("STAJ").size(), 1u);
    const Json me = {{"_id", state().myProfile.id_},
                     {"si", 0},
                     {"s", ""},
                     {"inRound", ""},
                     {"ps", 0},
                     {"cards", Json::array()},
                     {"ui", {{"_id", state().myProfile.id_}, {"un", "Guest 42"}, {"si", 0}}}};
    Push({{"en", "GT"},
          {"status", "success"},
          {"data",
           {{"_id", "t1"},
            {"ms", 4},
            {"bv", 100},
            {"potValue", 0},
            {"txt", "Quick"},
            {"pi", Json::array({me})},
            {"tst", ""},
            {"tos", -1},
            {"Timer", 0},
            {"joinCode", ""},
            {"ap", 1}}}});
    Step(1);
    EXPECT_EQ(state().currentState, UIState::Play);
    EXPECT_EQ(standing(), std::vector<std::string>{}) << "nothing stays over the table";
}

TEST_F(PlatformAssembly, TheTableMenuOpensTheSettingsWithoutAccountRowsAndTheRulesPage) {
    SignIn();
    AnswerConsent();
    state().currentState = UIState::Play;
    table->play().OnPlayingOptionClick("setting");
    Step(0.6);
    EXPECT_GT(parts->settings().alpha(), 0.99f);
    for (std::size_t row = 0; row < 3; ++row) EXPECT_FALSE(parts->settings().rowShown(row)) << row;
    parts->settings().OnSettingBtnClick("close");
    Step(0.6);

    table->play().OnPlayingOptionClick("rules");
    Step(0.6);
    ASSERT_TRUE(WebViewUI::Inst());
    EXPECT_EQ(WebViewUI::Inst()->node().parent(), &table->play().node());
    EXPECT_NE(WebViewUI::Inst()->shownAddress().find("rules/"), std::string::npos);
}

// The banner shows at the top right of a two-seat table only, hides with the table and is gone
// on the dashboard.
TEST_F(PlatformAssembly, TheBannerShowsOnTwoSeatTablesAndLeavesWithTheTable) {
    SignIn();
    AnswerConsent();
    const auto bannerShown = [] {
        return BannerView::Inst() && BannerView::Inst()->node().activeSelf();
    };
    for (const int seats : {2, 4}) {
        SCOPED_TRACE(seats);
        GameTable seated;
        seated.ms = seats;
        state().gameTable_ = seated;
        session().gs().OpenScreenUI("Play");
        Step(2);  // the banner loads
        EXPECT_EQ(bannerShown(), seats == 2);
        if (seats == 2) {
            EXPECT_GT(BannerView::Inst()->node().localPosition().x, 0);
            EXPECT_GT(BannerView::Inst()->node().localPosition().y, 0);
        }
        session().gs().OpenScreenUI("Dashboard");
        Step(0.1);
        EXPECT_FALSE(bannerShown());
    }
}

// The table menu's free coins: a watched rewarded video has the dashboard ask for free chips;
// one closed early asks for nothing.
TEST_F(PlatformAssembly, TheTableMenusFreeCoinsAskForChipsOnlyAfterAWatchedVideo) {
    SignIn();
    AnswerConsent();
    Step(2.5);  // the development networks load their rewarded videos
    ASSERT_TRUE(parts->ads().ads().isRewardAdAvailable());
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        const std::size_t before = Requests("collectBonus").size();
        table->play().OnPlayingOptionClick("getcoins");
        Step(0.1);
        ASSERT_TRUE(RewardedVideoUI::Inst());
        Step(watched ? RewardedVideoUI::kLength + 0.2 : 1);
        EXPECT_EQ(RewardedVideoUI::Inst()->watchedToEnd(), watched);
        RewardedVideoUI::Inst()->Close();
        Step(1);
        EXPECT_EQ(Requests("collectBonus").size(), before + (watched ? 1 : 0));
        Step(2.5);  // the next video loads
    }
}

// The advert after a result: the round's from the interstitial-only unit, a game's a rewarded
// video when the server offers one (paying nothing), an interstitial otherwise; the result hears
// when it has gone.
TEST_F(PlatformAssembly, AResultsAdvertComesFromTheUnitItsKindCallsFor) {
    SignIn();
    AnswerConsent();
    struct Case {
        ResultAdvert advert;
        bool video;  // a rewarded video shows, not a house advert
    };
    const Case cases[] = {
        {{.gameResult = false, .video = false}, false},
        {{.gameResult = false, .video = true}, false},
        {{.gameResult = true, .video = true}, true},
        {{.gameResult = true, .video = false}, false},
    };
    const auto& show = table->play().context().showResultAdvert;
    ASSERT_TRUE(show);
    DevAdSdk& admob = parts->ads().admob().sdk();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.advert.gameResult << c.advert.video);
        Step(2.5);  // every unit loaded again
        const std::size_t chips = Requests("collectBonus").size();
        bool closed = false;
        ASSERT_TRUE(show(c.advert, [&closed] { closed = true; }));
        Step(0.1);
        EXPECT_FALSE(closed) << "told only once the advert has gone";
        if (c.video) {
            ASSERT_TRUE(RewardedVideoUI::Inst());
            EXPECT_EQ(HouseAdvertUI::Inst(), nullptr);
            Step(RewardedVideoUI::kLength + 0.2);
            RewardedVideoUI::Inst()->Close();
        } else {
            ASSERT_TRUE(HouseAdvertUI::Inst());
            EXPECT_EQ(RewardedVideoUI::Inst(), nullptr);
            if (!c.advert.gameResult) {
                EXPECT_FALSE(admob.IsReady(AdFormat::InterstitialOnly));
            }
            HouseAdvertUI::Inst()->Close();
        }
        Step(0.2);
        EXPECT_TRUE(closed);
        EXPECT_EQ(Requests("collectBonus").size(), chips) << "a result's video pays nothing";
    }
    // Nothing loaded: no advert, and the result is told so at once.
    admob.FailLoads(AdFormat::InterstitialOnly, true);
    parts->ads().video().sdk().FailLoads(AdFormat::Interstitial, true);
    for (int drain = 0; drain < 2; ++drain) {  // whatever had loaded before
        show({.gameResult = false, .video = false}, [] {});
        Step(0.1);
        if (auto advert = HouseAdvertUI::Inst()) advert->Close();
        Step(2.5);
    }
    EXPECT_FALSE(show({.gameResult = false, .video = false}, [] {}));
}

// A first run: no sign-in stored, so the sign-in screen shows, under the consent form.
class FirstRunAssembly : public PlatformAssembly {
  protected:
    void SetUp() override {
        storedSession = 0;
        PlatformAssembly::SetUp();
    }
};

TEST_F(FirstRunAssembly, TheHeadlessPlayerAnswersTheConsentFormThenSignsInAsAGuest) {
    Step(0.2);
    const Json reply = {
        {"host", "127.0.0.1"}, {"port", "8642"}, {"proto", "http"}, {"config", Json::object()}};
    ASSERT_TRUE(http.Answer(kConfigUrl, testing::FakeHttp::Ok(reply.dump())));
    Step(0.1);
    socket.ServerOpens();
    Step(0.7);
    ASSERT_TRUE(LoginUI::Inst() && LoginUI::Inst()->isShown());
    ASSERT_TRUE(ConsentFormUI::Inst());
    std::vector<std::string> pressed;
    AutoPlayer::Options options;
    options.pressed = [&pressed](const std::string& what) { pressed.push_back(what); };
    engine.root().AddChild("AutoPlayer").AddComponent<AutoPlayer>(std::move(options));
    for (double t = 0; t < 10 && Requests("GAME_LOGIN").empty(); t += 0.1) Step(0.1);
    const auto logins = Requests("GAME_LOGIN");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["data"]["ult"], "guest");
    EXPECT_EQ(pressed, (std::vector<std::string>{"DO NOT CONSENT", "Play as Guest"}))
        << "the form stands over the sign-in screen, so it is answered first";
    Step(3);
    EXPECT_EQ(Requests("GAME_LOGIN").size(), 1u) << "pressed once while the login is under way";
}

TEST_F(PlatformAssembly, EveryLoginReplySendsThePushToken) {
    SignIn();
    Step(3);  // the stand-in hands out its registration token
    const std::string token = prefs.StringOr(prefkey::kFirebaseToken);
    ASSERT_FALSE(token.empty());
    const std::size_t before = Requests("saveFirebaseTokenId").size();
    ASSERT_GE(before, 1u);
    Push({{"en", "GAME_LOGIN"},
          {"status", "success"},
          {"data", {{"un", "Guest 42"}, {"chips", 1200}, {"_id", "u1"}, {"ult", "guest"}}}});
    const auto sent = Requests("saveFirebaseTokenId");
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back()["data"]["firebaseTokenId"], token);
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// The platform's screens over the real dashboard and table, for the gallery.
class PlatformGallery : public PlatformAssembly {
  protected:
    void SetUp() override {
        ASSERT_TRUE(graphics.ok());
        art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
        PlatformAssembly::SetUp();
    }
    void Shoot(const std::string& name) {
        Step(0.05);
        ASSERT_TRUE(testing::Shoot(graphics, "platform-" + name));
    }
};

TEST_F(PlatformGallery, DashboardAdvertDailyBonusSettingsAndTheTablesBanner) {
    SignIn({{"un", "Aarav Sharma"},
            {"chips", 6200},
            {"bonus", {{"total_chips", 1700}, {"bonus_index", 2}, {"day_bonus", 200}, {"day", 3}}}},
           {{"nativeAds", true}});
    Push({{"en", "TL"}, {"status", "success"}, {"data", Tables(6)}});
    Step(0.2);
    Shoot("consent-over-daily-bonus");
    AnswerConsent();
    Step(2);
    Shoot("daily-bonus-on-dashboard");
    engine::Destroy(DailyBonusUI::Inst()->node());
    Step(1);
    Shoot("dashboard-native-advert");
    ASSERT_TRUE(Tap("Screens/Dashboard/PlayerBar/setting"));
    Step(0.6);
    Shoot("settings-on-dashboard");
    parts->settings().OnSettingBtnClick("close");
    Step(0.6);
    if (auto advert = HouseAdvertUI::Inst()) advert->Close();

    GameTable seated;
    seated.ms = 2;
    seated.bv = 100;
    state().gameTable_ = seated;
    session().gs().OpenScreenUI("Play");
    Step(2);
    Shoot("table-banner");
    table->play().OnPlayingOptionClick("setting");
    Step(0.6);
    Shoot("settings-at-table");
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// A session recorded from the development server (its decoded messages, in the order the client
// got them: a guest's first sign-in, the dashboard, a whole game at a table with robots and the
// next one's deal) replayed into the whole game, for the gallery: every picture of it is fed by
// messages in the server's own format. What the recorded player answered on screen (the consent
// form, the daily bonus) is answered here the same way.
class RecordedSessionGallery : public PlatformAssembly {
  protected:
    void SetUp() override {
        ASSERT_TRUE(graphics.ok());
        art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
        PlatformAssembly::SetUp();
    }

    // How long the client is given after a message: the deal and the results animate.
    static double Pause(const std::string& code) {
        if (code == "SDC" || code == "WD" || code == "roundResult" || code == "LVLUP") return 3.5;
        if (code == "meldSet" || code == "hitCard" || code == "jokerReplace") return 0.9;
        if (code == "RTS" || code == "CBV" || code == "TL") return 1.2;
        return 0.4;
    }

    // The first message of each kind worth a picture, the player's own moves told apart.
    std::string PictureAfter(const Json& message) {
        const std::string code = message.value("en", "");
        const Json& data = message["data"];
        const bool own = data.is_object() && data.contains("si") && data["si"] == ownSeat;
        std::string name;
        if (code == "TL") name = "dashboard";
        if (code == "JT" && data.value("si", -1) == 3) name = "table-full";
        if (code == "CBV") name = "boot";
        if (code == "RTS") name = "countdown";
        if (code == "SDC") name = shot.count("dealt") ? "next-deal" : "dealt";
        if (code == "UTS") name = data.value("nt", -1) == ownSeat ? "own-turn" : "robot-turn";
        // The client takes a card out of the hand when it sends its own move, not on the
        // server's echo, so once the replay has echoed one the hand shows a card too many: the
        // moves after that are not pictured, up to the next deal.
        if (code == "thowCardOnDack" && own) ownMoved = true;
        if (code == "SDC") ownMoved = false;
        if (!ownMoved && code == "meldSet") name = own ? "own-meld" : "robot-meld";
        if (!ownMoved && code == "hitCard") name = own ? "own-hit" : "robot-hit";
        if (code == "WD") name = "game-result";
        if (code == "LVLUP") name = "level-up";
        if (name.empty() || !shot.insert(name).second) return "";
        return name;
    }

    void Picture(const std::string& name) {
        const std::string number = std::to_string(++pictures);
        ASSERT_TRUE(testing::Shoot(
            graphics,
            "recorded-" + std::string(number.size() < 2 ? "0" : "") + number + "-" + name));
    }

    // What stands over the screen the way the recorded player answered it.
    void AnswerWhatStandsOver() {
        if (auto consent = ConsentFormUI::Inst()) {
            Picture("consent");
            consent->Answer(false);
            Step(0.6);
        }
        if (auto bonus = DailyBonusUI::Inst()) {
            Step(1.6);
            Picture("daily-bonus");
            engine::Destroy(bonus->node());
            Step(0.6);
        }
        if (auto advert = HouseAdvertUI::Inst()) {
            Picture("advert");
            advert->Close();
            Step(0.6);
        }
    }

    int ownSeat = -1;
    bool ownMoved = false;
    int pictures = 0;
    std::set<std::string> shot;
};

TEST_F(RecordedSessionGallery, SignInToTheNextGamesDeal) {
    std::ifstream recording(CORVANTA_RECORDED_SESSION);
    ASSERT_TRUE(recording) << CORVANTA_RECORDED_SESSION;
    Connect();
    std::string account;
    for (std::string line; std::getline(recording, line);) {
        if (line.empty()) continue;
        const Json message = Json::parse(line);
        const std::string code = message.value("en", "");
        if (code == "GAME_LOGIN") account = message["data"].value("_id", "");
        if (code == "GT") {
            for (const Json& seat : message["data"]["pi"]) {
                if (seat.value("_id", "") == account) ownSeat = seat.value("si", -1);
            }
        }
        socket.Push("res", message);
        Step(Pause(code));
        AnswerWhatStandsOver();
        if (const std::string name = PictureAfter(message); !name.empty()) Picture(name);
    }
    Step(2.0);
    Picture("next-game-play");
    EXPECT_GE(ownSeat, 0);
}

}  // namespace
}  // namespace corvanta
