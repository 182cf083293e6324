/*
 * Drives PublisherServices against a fake HTTP layer that holds each request until the test
 * answers it. The tests check the address and body that go out, then the changes a reply makes to
 * the session state and the stored preferences. Reply parsers are also called directly with odd
 * bodies to show which ones leave the state alone. The last test covers links built from the
 * configured addresses.
 */
#include "client/net/services/publisher_services.hpp"

#include <gtest/gtest.h>

#include "client/model/state/preference_keys.hpp"
#include "client/testing/net/fakes.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;
using testing::FakeHttp;

// Sets up a session that is online and has a user id, since requests are held back while
// internetAvail is false and the conversation address ends in that id.
class PublisherServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state.internetAvail = true;
        state.myProfile.id_ = "u1";
    }
    // These three must stay declared above services: members are built in declaration order, and
    // services is constructed from them. It works on this same state object, so changes made later
    // in a test take effect on the next call.
    SessionState state;
    MemoryPreferences prefs;
    FakeHttp http;
    PublisherServices services{
        {"http://s/publisher/support", "http://s/publisher", "http://s/publisher",
         "https://store/details", "com.corvanta", "T0K"},
        state,
        prefs,
        http};
};

TEST_F(PublisherServicesTest, CatalogueRequestAndReply) {
    services.GetMoreGamesFromServer();
    ASSERT_EQ(http.pending.size(), 1u);
    EXPECT_EQ(http.pending[0].request.url, "http://s/publisher/MoreGames");
    // The body is parsed before comparing, so neither key order nor spacing can fail the test.
    EXPECT_EQ(Json::parse(http.pending[0].request.body), (Json{{"keyword", "corvanta_multiplayer"},
                                                               {"device_type", 11},
                                                               {"organization", "tavrindo"},
                                                               {"token", "T0K"}}));
    // The raw string leaves the escapes to the JSON parser. In the link, \/ is simply a slash; in
    // the icon, \\/ parses to a backslash and a slash, and the service must remove that backslash
    // to give a/b.png. The text "5" for dxProb is stored as the number 5.
    http.Answer("http://s/publisher/MoreGames", FakeHttp::Ok(R"({"error": false, "dxProb": "5",
        "data": [{"keyword": "k1", "name": "One", "icon": "a\\/b.png",
                  "link": "https:\/\/store\/details?id=com.one"},
                 {"keyword": "k2", "name": "Two", "link": "x?id=a&r=b"}]})"));
    ASSERT_EQ(state.moreGames_.size(), 2u);
    EXPECT_EQ(state.moreGames_[0].bundleName, "com.one");
    EXPECT_EQ(state.moreGames_[0].AppIconUrl, "a/b.png");
    // The second link carries another parameter after the id, and no bundle name is taken from it.
    EXPECT_EQ(state.moreGames_[1].bundleName, "");
    EXPECT_EQ(prefs.IntOr(prefkey::kDxProb, 0), 5);
}

TEST_F(PublisherServicesTest, CatalogueRepliesThatChangeNothing) {
    struct Case {
        const char* body;
        std::size_t games;
        bool dxStored;
    };
    // An error flag discards the rows even when data is present. A dxProb of 0 or of non-numeric
    // text is not stored, yet the row beside the bad value is still added, even though it is an
    // empty object.
    const Case cases[] = {
        {R"({"error": true, "data": [{"keyword": "k"}]})", 0, false},
        {"null", 0, false},
        {R"({"error": false, "dxProb": 0, "data": []})", 0, false},
        {R"({"error": false, "dxProb": "x", "data": [{}]})", 1, false},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so both results are reset to show only what the current
        // body did.
        state.moreGames_.clear();
        prefs.Delete(prefkey::kDxProb);
        services.MoreGameDataSplit(c.body);
        EXPECT_EQ(state.moreGames_.size(), c.games) << c.body;
        EXPECT_EQ(prefs.Has(prefkey::kDxProb), c.dxStored) << c.body;
    }
}

TEST_F(PublisherServicesTest, NothingGoesOutWithoutInternet) {
    state.internetAvail = false;
    services.GetMoreGamesFromServer();
    services.MoreGameClick(MoreGames{});
    EXPECT_TRUE(http.requests.empty());
    state.internetAvail = true;
    MoreGames game;
    game.keyword = "k1";
    services.MoreGameClick(game);
    ASSERT_EQ(http.pending.size(), 1u);
    EXPECT_EQ(http.pending[0].request.url, "http://s/publisher/TrackMGOG");
    // The tracked gameName is this app's own name, not the keyword k1 of the game that was
    // clicked.
    EXPECT_EQ(Json::parse(http.pending[0].request.body)["gameName"], "corvanta_multiplayer");
}

TEST_F(PublisherServicesTest, ConversationIsAppendedNeverCleared) {
    const std::string reply = R"([{"records": [{"message": "hi", "cd": "2026-03-01", "me": "true"},
                                               {"message": "hello", "me": "false"}]}])";
    // The same reply is delivered twice: two records each time give four rows, so rows are neither
    // replaced nor checked for duplicates.
    for (int i = 0; i < 2; ++i) {
        services.getSupportAdvanceWWWRequest();
        http.Answer("http://s/publisher/support/feedback-corvanta-multiplayer/u1",
                    FakeHttp::Ok(reply));
    }
    ASSERT_EQ(state.feedback_.size(), 4u);
    // The sender flag arrives as the text "true" or "false" and is turned into a bool.
    EXPECT_TRUE(state.feedback_[0].me);
    EXPECT_FALSE(state.feedback_[1].me);
    // A reply that says there are no records, an empty array and null all keep the four rows
    // already there.
    services.FeedbackDataSplit(R"([{"norecords": 1}])");
    services.FeedbackDataSplit("[]");
    services.FeedbackDataSplit("null");
    EXPECT_EQ(state.feedback_.size(), 4u);
}

TEST_F(PublisherServicesTest, SentMessageAndLinks) {
    const Feedbacks* made = nullptr;
    // A separate flag tells a callback that never ran from one that ran with a null pointer.
    bool called = false;
    services.DataFeedbackSendToServer({{"message", "help"}}, [&](const Feedbacks* f) {
        called = true;
        made = f;
    });
    http.Answer("http://s/publisher/support/feedback-corvanta-multiplayer",
                FakeHttp::Ok(R"({"message": "help", "cd": "2026-03-01T10:00:00Z", "me": "true"})"));
    ASSERT_TRUE(called);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->message, "help");
    EXPECT_EQ(services.getShareRateUrl(), "https://store/details?id=com.corvanta");
    EXPECT_EQ(services.DirectRateAppUrl(), "market://details?id=com.corvanta");
    EXPECT_EQ(services.getGameRuleUrl(), "http://s/publisher/rules/corvanta_multiplayer?det=11");
    EXPECT_EQ(services.MoreGamesPageUrl(),
              "http://s/publisher/PreMoreGames?keyword=corvanta_multiplayer&device_type=11"
              "&organization=tavrindo&token=T0K");
}

}  // namespace
}  // namespace corvanta
