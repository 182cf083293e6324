// The friends screen: its five tabs, the rows' actions and the search by name.
#include "client/app/tests/social_fixture.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/social/friends/friends_cell.hpp"
#include "client/social/friends/friends_ui.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/input_field.hpp"

namespace corvanta::testing {
namespace {

// Drives the friends screen through its tabs, row actions and search, with the server's answers
// pushed by hand, and checks the request sent and the rows or message left behind. Open pushes a
// friend list, which brings the screen up; Tab clicks a tab, checks what it asked for and pushes
// the answer. Rows are read after a Step, since lists and removals show only then. A row reference
// belongs to the list it came from and is fetched again after a change.
Json Buddy(const std::string& id, const std::string& name, int online = 0,
           const std::string& s = "") {
    // The "io" field marks a player online. In a friend request "_id" is the request's own id and
    // "s" is the player who sent it; a plain friend leaves "s" empty.
    return {{"_id", id}, {"un", name}, {"chips", 24000}, {"pp", "3"}, {"s", s}, {"io", online}};
}

class Friends : public SocialFixture {
  protected:
    // Valid only while the screen is up, so Open comes first and nothing may call this after a
    // close.
    FriendsUI& Screen() { return *FriendsUI::Inst(); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (FriendsCell* row : Screen().rows()) names.push_back(row->name());
        return names;
    }
    // The part is passed as a pointer to member, so a test names a button by its field. Only the
    // part's own active flag is read, not whether a parent hides it.
    static bool Shown(const FriendsCell& row, engine::Node* FriendsCellParts::*part) {
        return (row.parts().*part)->activeSelf();
    }
    // Vectors, so that one row is still a list.
    void Open(const std::vector<Json>& list) {
        Push("BL", Json(list));
        Step(0.6);
        ASSERT_TRUE(FriendsUI::Inst());
    }
    void Tab(const std::string& key, const std::string& event, const std::vector<Json>& answer) {
        // The request is checked before the answer goes in, and the answer travels under the same
        // event name as the request.
        Screen().onBuddieOptionCLick(key);
        EXPECT_EQ(LastRequest()["en"], event) << key;
        Push(event, Json(answer));
        Step(0.1);
    }
};

TEST_F(Friends, EachTabListsItsRowsOrSaysItIsEmpty) {
    const std::vector<Json> three = {Buddy("p1", "Aarav", 0), Buddy("p2", "Bella", 1),
                                     Buddy("p3", "Chen", 0)};
    Open(three);
    EXPECT_EQ(Screen().currentStatus(), "allfriend");
    // The button of the open tab cannot be pressed again; index 1 is the all-friends tab.
    EXPECT_FALSE(Screen().tabInteractable(1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aarav", "Bella", "Chen"}));
    // The list also fills the friend ids in the shared state, which the rest of the client reads.
    EXPECT_EQ(scene->gs().state().myFriends, (std::vector<std::string>{"p1", "p2", "p3"}));
    Shoot("friends-all");

    struct Case {
        std::string tab, event;
        std::vector<Json> answer;
        std::vector<std::string> names;
        std::string message;
    };
    // The cases run in order on one open screen. The online and all-friends tabs both ask for BL,
    // and the client picks the online ones itself: of the three friends only Bella has "io" 1.
    // With Aarav and Chen alone nobody is left, and the empty message appears. A case with an
    // empty message text skips that check.
    const std::vector<Case> cases = {
        {"online", "BL", three, {"Bella"}, ""},
        {"online",
         "BL",
         {Buddy("p1", "Aarav"), Buddy("p3", "Chen")},
         {},
         "Oops! Your friends are not online! or You don't have any friends yet."},
        {"allfriend",
         "BL",
         {},
         {},
         "You don't have any friends yet. Search for friends by name in the 'Add Friends' section "
         "to start connecting!"},
        {"block", "BUL", {}, {}, "Great! You don't have any friends who are blocked."},
        {"request", "buddyNotification", {}, {}, "Oops! You don't have any friend requests yet!"},
    };
    for (const Case& c : cases) {
        Tab(c.tab, c.event, c.answer);
        EXPECT_EQ(Names(), c.names) << c.tab;
        EXPECT_EQ(Screen().noDataShown(), c.names.empty()) << c.tab;
        if (!c.message.empty()) {
            EXPECT_EQ(Screen().message(), c.message) << c.tab;
        }
        EXPECT_FALSE(Screen().searchShown()) << c.tab;
        // The suffix keeps the two online cases apart, as friends-online and friends-online-empty.
        Shoot("friends-" + c.tab + (c.names.empty() ? "-empty" : ""));
    }
    // An empty all-friends answer keeps the friends the player had.
    EXPECT_EQ(scene->gs().state().myFriends.size(), 3u);
}

TEST_F(Friends, RowsShowTheButtonsOfTheirTab) {
    Open({Buddy("p1", "Aarav", 1)});
    FriendsCell& friendRow = *Screen().rows().at(0);
    EXPECT_TRUE(Shown(friendRow, &FriendsCellParts::removeObj));
    EXPECT_TRUE(Shown(friendRow, &FriendsCellParts::notifyObj));
    EXPECT_TRUE(Shown(friendRow, &FriendsCellParts::blockObj));
    EXPECT_FALSE(Shown(friendRow, &FriendsCellParts::unblockObj));
    EXPECT_TRUE(Shown(friendRow, &FriendsCellParts::onlineDot));

    // The answer replaces the rows, so friendRow must not be used from here on.
    Tab("block", "BUL", {Buddy("p4", "Dmitri")});
    FriendsCell& blocked = *Screen().rows().at(0);
    EXPECT_TRUE(Shown(blocked, &FriendsCellParts::unblockObj));
    EXPECT_FALSE(Shown(blocked, &FriendsCellParts::removeObj));
    EXPECT_FALSE(Shown(blocked, &FriendsCellParts::notifyObj));
    Shoot("friends-blocked");

    Tab("request", "buddyNotification",
        {Buddy("req7", "Esme", 0, "p5"),
         Buddy("req8", "A player with a very long name indeed", 1)});
    FriendsCell& request = *Screen().rows().at(0);
    EXPECT_TRUE(Shown(request, &FriendsCellParts::acceptObj));
    EXPECT_TRUE(Shown(request, &FriendsCellParts::declineObj));
    EXPECT_FALSE(Shown(request, &FriendsCellParts::notifyObj));
    EXPECT_FALSE(Shown(request, &FriendsCellParts::blockObj));
    Shoot("friends-requests");
}

TEST_F(Friends, RowActionsSendTheirRequestAndTheLastRowLeavesTheEmptyMessage) {
    Open({Buddy("p1", "Aarav"), Buddy("p2", "Bella")});
    struct Case {
        std::string key, event;
        Json data;
    };
    // Each row goes at once; the server is not asked for the list again.
    FriendsCell& first = *Screen().rows().at(0);
    first.OnUIClick("remove");
    EXPECT_EQ(LastRequest()["en"], "RB");
    EXPECT_EQ(LastRequest()["data"], (Json{{"BuId", "p1"}}));
    // The id leaves the shared state at once, without an answer from the server; the row itself is
    // gone after the next step.
    EXPECT_EQ(scene->gs().state().myFriends, (std::vector<std::string>{"p2"}));
    Step(0.1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bella"}));
    // Taken before the block so that the count can show exactly one more request, the BU, with no
    // new list asked for.
    const std::size_t sent = socket.Requests().size();
    Screen().rows().at(0)->OnUIClick("block");
    EXPECT_EQ(LastRequest()["en"], "BU");
    EXPECT_EQ(socket.Requests().size(), sent + 1);
    Step(0.1);
    EXPECT_TRUE(Screen().rows().empty());
    EXPECT_TRUE(Screen().noDataShown());
    EXPECT_EQ(Screen().message(),
              "You don't have any friends yet. Search for friends by name in the 'Add Friends' "
              "section to start connecting!");

    Tab("request", "buddyNotification",
        {Buddy("req7", "Esme", 0, "p5"), Buddy("req8", "Farid", 0, "p6")});
    // The answer names both the sender and the request, so "s" and "_id" must not be swapped:
    // Esme's is p5 with req7.
    const std::vector<Case> answers = {
        {"accept", "HBR", {{"accepted", 1}, {"s", "p5"}, {"_id", "req7"}}},
        {"reject", "HBR", {{"accepted", 0}, {"s", "p6"}, {"_id", "req8"}}},
    };
    for (const Case& c : answers) {
        Screen().rows().at(0)->OnUIClick(c.key);
        EXPECT_EQ(LastRequest()["en"], c.event) << c.key;
        EXPECT_EQ(LastRequest()["data"], c.data) << c.key;
        // Lets the answered row go, so that at(0) is Farid's row on the second pass.
        Step(0.1);
    }
    EXPECT_EQ(Screen().message(), "Oops! You don't have any friend requests yet!");
}

TEST_F(Friends, PokeAndProfileUseTheOtherPartyOrTheRowsOwnId) {
    Open({Buddy("p1", "Aarav", 1)});
    // Esme's row carries a sender, so p5 is used rather than the request id req7. Gus has an empty
    // "s", so his row falls back to its own id, p9.
    Tab("request", "buddyNotification", {Buddy("req7", "Esme", 0, "p5"), Buddy("p9", "Gus")});
    struct Case {
        std::size_t row;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{0, "p5"}, {1, "p9"}}) {
        FriendsCell& row = *Screen().rows().at(c.row);
        row.onProfileOpen();
        EXPECT_EQ(LastRequest()["en"], "MP");
        EXPECT_EQ(LastRequest()["data"]["uid"], c.expected);
        row.PokeMe();
        EXPECT_EQ(LastRequest()["en"], "pokeBuddy");
        EXPECT_EQ(LastRequest()["data"]["BuId"], c.expected);
        // A poke disables its own button, so the same row cannot be poked again right away.
        EXPECT_FALSE(row.parts().notifyObj->GetComponent<engine::gfx::Button>()->interactable());
        EXPECT_EQ(SMALL_ALERT::Inst()->text(), "Notification has been sent!");
    }
}

TEST_F(Friends, SearchSendsOnlyWithTextOnItsTabAndResultsSendRequests) {
    Open({});
    const std::size_t before = socket.Requests().size();
    Screen().searchField().SetText("Aa");
    Screen().onSearchOptions("search");  // not the add-friend tab
    EXPECT_EQ(socket.Requests().size(), before);

    // This tab has no list to fetch, so opening it sends nothing. It also empties the field, which
    // is why the search right after it sends nothing although "Aa" was typed before.
    Screen().onBuddieOptionCLick("addfriend");
    EXPECT_EQ(socket.Requests().size(), before);
    EXPECT_TRUE(Screen().searchShown());
    EXPECT_EQ(Screen().message(), "Find your best friend by usernames.");
    Screen().onSearchOptions("search");  // the field was emptied
    EXPECT_EQ(socket.Requests().size(), before);
    Shoot("friends-search-empty");

    Screen().searchField().SetText("ar");
    Screen().onSearchOptions("search");
    EXPECT_EQ(LastRequest()["en"], "findFriendsByName");
    EXPECT_EQ(LastRequest()["data"]["name"], "ar");
    // Once a search is sent, the clear button takes the place of the search button until the
    // results are cleared.
    EXPECT_FALSE(Screen().searchButtonShown());
    EXPECT_TRUE(Screen().clearButtonShown());
    Push("findFriendsByName", Json::array({Buddy("p1", "Aarav", 1), Buddy("p6", "Farid")}));
    Step(0.1);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Aarav", "Farid"}));
    FriendsCell& found = *Screen().rows().at(0);
    EXPECT_TRUE(Shown(found, &FriendsCellParts::inviteObj));
    EXPECT_FALSE(Shown(found, &FriendsCellParts::removeObj));
    Shoot("friends-search-results");
    found.SendInvitation();  // no rewarded video in this scene: sent at once
    EXPECT_EQ(LastRequest()["en"], "InviteFromLeaderboard");
    EXPECT_EQ(LastRequest()["data"], (Json{{"uid", "p1"}}));
    // The row stays in the results; only its invite button goes, so the request cannot be sent
    // twice from it.
    EXPECT_FALSE(Shown(found, &FriendsCellParts::inviteObj));
    EXPECT_EQ(SMALL_ALERT::Inst()->text(), "Friend request has been sent!");

    // A search without results has its own message, different from the hint shown before
    // searching, which returns with "clear".
    Push("findFriendsByName", Json::array());
    Step(0.1);
    EXPECT_TRUE(Screen().noDataShown());
    EXPECT_EQ(Screen().message(), "No Records!");
    Screen().onSearchOptions("clear");
    EXPECT_TRUE(Screen().searchButtonShown());
    EXPECT_EQ(Screen().message(), "Find your best friend by usernames.");
}

TEST_F(Friends, ClosingDestroysTheScreenAndLaterAnswersAreDropped) {
    Open({Buddy("p1", "Aarav")});
    Screen().onBuddieOptionCLick("close");
    // Long enough for the closing to finish and the screen to be destroyed.
    Step(0.7);
    EXPECT_FALSE(FriendsUI::Inst());
    // Answers to requests made before the close can still arrive. Unlike BL, which opens the
    // screen, these two must not bring it back.
    Push("buddyNotification", Json::array({Buddy("req7", "Esme", 0, "p5")}));
    Push("findFriendsByName", Json::array({Buddy("p1", "Aarav")}));
    Step(0.1);
    EXPECT_FALSE(FriendsUI::Inst());
}

TEST_F(Friends, AFullListScrollsWithLongNamesCut) {
    std::vector<Json> many;
    // Rows 0, 3, 6, 9 and 12 get the long name, and every second row is online, so the picture
    // mixes cut and whole names with both states.
    for (int i = 0; i < 14; ++i) {
        many.push_back(Buddy("p" + std::to_string(i),
                             i % 3 == 0
                                 ? "Someone with a remarkably long player name " + std::to_string(i)
                                 : "Friend " + std::to_string(i),
                             i % 2));
    }
    Open(many);
    EXPECT_EQ(Screen().rows().size(), 14u);
    EXPECT_EQ(Screen().rows().at(0)->name().substr(0, 10), "Someone wi");
    // The cell's name is the cut text: it keeps the beginning, "Someone wi", and holds an ellipsis
    // character where the rest was dropped.
    EXPECT_NE(Screen().rows().at(0)->name().find("\u2026"), std::string::npos);
    Shoot("friends-full");
}

}  // namespace
}  // namespace corvanta::testing
