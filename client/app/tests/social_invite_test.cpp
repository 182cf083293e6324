// The invite screen over the table: the friend rows, the filter and the invitations sent.
#include "client/app/tests/social_fixture.hpp"
#include "client/social/invite/invite_cell.hpp"
#include "client/social/invite/invite_ui.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/input_field.hpp"

namespace corvanta::testing {
namespace {

// Opens the invite screen over a table and checks the rows it builds and the requests it sends.
// Open seats two players at a table for four, clicks the invite option, expects an ITF request and
// pushes the friend list as its answer, and that answer brings the screen up. Screen()
// dereferences the current instance, so it is usable only between Open and the close. A filter
// takes effect on the search click, and Shown() then reads the names from the data behind the
// rows.
Json Friend(const std::string& id, const std::string& name, int online = 1) {
    return {{"_id", id}, {"un", name}, {"pp", "6"}, {"io", online}, {"chips", 31500}};
}

class Invite : public SocialFixture {
  protected:
    InviteUI& Screen() { return *InviteUI::Inst(); }
    // A vector, so that one friend is still a list.
    void Open(const std::vector<Json>& friends) {
        // Two of four seats are taken, so the option gets past the full-table check that two of
        // two would fail.
        Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 4);
        table().OnPlayingOptionClick("invite");
        EXPECT_EQ(LastRequest()["en"], "ITF");
        // Json built from a vector is an array even with no elements, so Open({}) answers with []
        // and not null.
        Push("ITF", Json(friends));
        Step(0.6);
        ASSERT_TRUE(InviteUI::Inst());
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (const msg::InviteFriend& row : Screen().viewData()) names.push_back(row.un);
        return names;
    }
};

TEST_F(Invite, AFullTableSaysSoAndAsksForNoFriends) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2);
    // Counted after the snapshot, so that equality below speaks for the click alone.
    const std::size_t sent = socket.Requests().size();
    table().OnPlayingOptionClick("invite");
    EXPECT_EQ(socket.Requests().size(), sent);
    EXPECT_EQ(NoticeText(), "No seat(s) available!");
}

TEST_F(Invite, TheFilterIsACaseSensitivePartOfTheName) {
    Open({Friend("p3", "Abc"), Friend("p4", "xaby", 0)});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Abc", "xaby"}));
    ASSERT_EQ(Screen().rows().size(), 2u);
    Shoot("invite-friends");
    struct Case {
        std::string filter;
        std::vector<std::string> names;
    };
    // "ab" is inside "xaby" but not "Abc", whose A is a capital, and "Ab" is the reverse. The
    // order matters: "" after "zz" shows that each filter starts from the whole list, not from the
    // last result.
    const std::vector<Case> cases = {
        {"ab", {"xaby"}}, {"Ab", {"Abc"}}, {"zz", {}}, {"", {"Abc", "xaby"}}};
    for (const Case& c : cases) {
        Screen().filterField().SetText(c.filter);
        Screen().onUIClick("search");
        Step(0.1);
        EXPECT_EQ(Shown(), c.names) << c.filter;
        EXPECT_EQ(Screen().listShown(), !c.names.empty()) << c.filter;
    }
}

TEST_F(Invite, InvitingSendsTheTableAndThePlayerAndWorksOncePerFriend) {
    scene->gs().state().myProfile.profileUrl = "7";
    Open({Friend("p3", "Abc"), Friend("p4", "xaby", 0)});
    InviteCell& row = *Screen().rows().at(0);
    // Friend() defaults to online, so p3 gets the green flag, while p4 was made with 0 and gets
    // the red one.
    EXPECT_EQ(row.parts().statusFlag->color(), (engine::gfx::Color{0, 255, 0, 255}));
    EXPECT_EQ(Screen().rows().at(1)->parts().statusFlag->color(),
              (engine::gfx::Color{255, 0, 0, 255}));
    row.onSendInvite();
    EXPECT_EQ(LastRequest()["en"], "IPR");
    const Json data = LastRequest()["data"];
    EXPECT_EQ(data["gameType"], "classic");
    EXPECT_EQ(data["tableId"], "t1");
    EXPECT_EQ(data["inviteUser"], Json::array({"p3"}));
    EXPECT_EQ(data["senderUser"], "Me");
    EXPECT_EQ(data["senderpp"], "7");
    EXPECT_FALSE(row.parts().inviteBtn->interactable());
    const std::size_t sent = socket.Requests().size();
    // The handler is called directly, past the disabled button, so the cell itself has to refuse a
    // second invitation.
    row.onSendInvite();
    EXPECT_EQ(socket.Requests().size(), sent);
    // A filter rebuilds the rows; the friend invited stays invited.
    Screen().filterField().SetText("Ab");
    Screen().onUIClick("search");
    Step(0.1);
    // Fetched again because the search replaced the cells and the reference taken earlier belongs
    // to the old ones. "Ab" leaves p3 alone in the list, so index 0 is the invited friend.
    EXPECT_FALSE(Screen().rows().at(0)->parts().inviteBtn->interactable());
}

TEST_F(Invite, NoFriendsShowsTheEmptyTextAndASecondListWaitsForTheClose) {
    Open({});
    EXPECT_TRUE(Screen().noBuddyShown());
    EXPECT_FALSE(Screen().listShown());
    Shoot("invite-empty");
    InviteUI* first = InviteUI::Inst().get();
    Push("ITF", Json::array({Friend("p3", "Abc")}));  // ignored while one is open
    Step(0.1);
    EXPECT_EQ(InviteUI::Inst().get(), first);
    EXPECT_TRUE(Screen().noBuddyShown());
    Screen().onUIClick("close");
    Step(0.6);
    EXPECT_FALSE(InviteUI::Inst());
}

TEST_F(Invite, ManyFriendsWithLongNamesScroll) {
    std::vector<Json> friends;
    for (int i = 0; i < 12; ++i) {
        // Rows 0, 4 and 8 get the long name, and the odd rows are online.
        friends.push_back(Friend("f" + std::to_string(i),
                                 i % 4 == 0
                                     ? "A friend whose name goes on and on " + std::to_string(i)
                                     : "Friend " + std::to_string(i),
                                 i % 2));
    }
    Open(friends);
    EXPECT_EQ(Screen().viewData().size(), 12u);
    Shoot("invite-full");
}

}  // namespace
}  // namespace corvanta::testing
