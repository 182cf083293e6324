// The private chat: partners, pages of messages, older pages at the top, sending and the filter.
#include "client/app/tests/social_fixture.hpp"
#include "client/social/private_chat/chat_buddies_rend.hpp"
#include "client/social/private_chat/private_chat.hpp"
#include "client/social/private_chat/private_chat_rend.hpp"
#include "engine/gfx/widgets/input_field.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"

namespace corvanta::testing {
namespace {

// Plays both sides of the private chat. Open clicks the dashboard's chat button, which creates the
// screen and sends CBL, and answers with the partners; the screen then selects the first one and
// asks for its messages with SBCL. Pages arrive newest first and are shown oldest at the top, with
// each later page above the earlier ones. A sent text goes out as SMTB and appears only when the
// server pushes it back under the same name. Sent() is read before an act that must ask for
// nothing and compared afterwards.
Json Partner(const std::string& id, const std::string& name, int online = 1) {
    return {{"_id", id}, {"un", name}, {"pp", "4"}, {"io", online}};
}

Json Message(int id, const std::string& from, const std::string& to, const std::string& text) {
    return {{"_id", std::to_string(id)}, {"s", from}, {"r", to}, {"m", text}};
}

// Messages `from` .. `to` (newest first, as the server pages them) between me and p1.
Json Page(int from, int to) {
    Json page = Json::array();
    // Counts down, so `from` must not be below `to`, or the page is empty. Page(3, 1) gives m3,
    // m2, m1.
    for (int i = from; i >= to; --i) {
        // Odd messages come from p1 and even ones from the player, which puts both sides in each
        // page.
        page.push_back(Message(i, i % 2 ? "p1" : kMe, i % 2 ? kMe : "p1", "m" + std::to_string(i)));
    }
    return page;
}

class PrivateChatScreen : public SocialFixture {
  protected:
    PrivateChat& Chat() { return *PrivateChat::Inst(); }
    // A vector, so that one partner is still a list.
    void Open(const std::vector<Json>& partners) {
        dashboard().OnDashboardBtnClick("chat");
        Step(0.1);
        ASSERT_TRUE(PrivateChat::Inst());
        EXPECT_EQ(LastRequest()["en"], "CBL");
        Push("CBL", Json(partners));
        Step(0.1);
    }
    // Goes in the order of the rows on screen, from the top down.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (PrivateChatRend* row : Chat().messages()) texts.push_back(row->text());
        return texts;
    }
    std::size_t Sent() const { return socket.Requests().size(); }
};

TEST_F(PrivateChatScreen, PagesStackOldestAtTheTopAndOlderPagesGoAbove) {
    Open({Partner("p1", "Aarav"), Partner("p2", "Bella", 0)});
    ASSERT_EQ(Chat().partners().size(), 2u);
    EXPECT_EQ(Chat().selectedCell(), Chat().partners()[0]);
    EXPECT_EQ(Chat().nameText(), "Aarav");
    EXPECT_EQ(LastRequest()["en"], "SBCL");
    // The first request for a partner has no nextID, which is what asks for the newest page.
    EXPECT_EQ(LastRequest()["data"], (Json{{"bid", "p1"}}));

    Push("SBCL", Page(3, 1));
    Step(0.05);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"m1", "m2", "m3"}));
    EXPECT_FALSE(Chat().messages()[0]->mine());  // m1 came from p1
    EXPECT_TRUE(Chat().messages()[1]->mine());
    // The first page is still settling: reaching the top asks for nothing.
    const std::size_t sent = Sent();
    Chat().chatScroller().SetVerticalNormalizedPosition(1);
    // Called by hand as well, so that the check does not rest on the scroller reporting its move.
    Chat().UpdateScroller();
    EXPECT_EQ(Sent(), sent);
    // The first page must finish settling before an older one is pushed.
    Step(0.2);

    // This page is newest first too, so m0' precedes m0 here and follows it on screen.
    Push("SBCL", Json::array({Message(-1, "p1", kMe, "m0'"), Message(-2, kMe, "p1", "m0")}));
    Step(0.1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"m0", "m0'", "m1", "m2", "m3"}));
}

TEST_F(PrivateChatScreen, ReachingTheTopAsksOnceForThePageBeforeTheTopmostMessage) {
    Open({Partner("p1", "Aarav")});
    Push("SBCL", Page(40, 21));
    Step(0.3);
    ASSERT_FALSE(Chat().isResetScroller());
    // 0 is the bottom, where the newest message is, and 1 is the top.
    EXPECT_EQ(Chat().chatScroller().verticalNormalizedPosition(), 0);
    Shoot("private-chat-full");
    Chat().chatScroller().SetVerticalNormalizedPosition(1);
    EXPECT_EQ(LastRequest()["en"], "SBCL");
    // The page held 40 down to 21, so the topmost message is 21 and its id marks where the next
    // page starts.
    EXPECT_EQ(LastRequest()["data"], (Json{{"bid", "p1"}, {"nextID", "21"}}));
    // Touching the top again before the answer asks nothing more.
    const std::size_t sent = Sent();
    // Leaves the top and comes back, so that this is a new arrival and not the same value set
    // twice.
    Chat().chatScroller().SetVerticalNormalizedPosition(0.5);
    Chat().chatScroller().SetVerticalNormalizedPosition(1);
    EXPECT_EQ(Sent(), sent);

    Push("SBCL", Page(20, 1));
    Step(0.1);
    // The 20 older rows join the 20 already there, and the topmost is now m1, which makes the next
    // nextID "1".
    EXPECT_EQ(Chat().messages().size(), 40u);
    EXPECT_EQ(Chat().messages().front()->text(), "m1");
    Chat().chatScroller().SetVerticalNormalizedPosition(0.5);
    Chat().chatScroller().SetVerticalNormalizedPosition(1);
    EXPECT_EQ(LastRequest()["data"], (Json{{"bid", "p1"}, {"nextID", "1"}}));
    Push("SBCL", Json::array());  // the conversation's start
    Step(0.1);
    // After an empty page the screen knows that nothing older exists, so reaching the top again
    // must send nothing.
    const std::size_t atStart = Sent();
    Chat().chatScroller().SetVerticalNormalizedPosition(0.5);
    Chat().chatScroller().SetVerticalNormalizedPosition(1);
    EXPECT_EQ(Sent(), atStart);
}

TEST_F(PrivateChatScreen, SendingNeedsTextAndShowsOnlyTheEcho) {
    Open({Partner("p1", "Aarav"), Partner("p2", "Bella")});
    Push("SBCL", Json::array());
    Step(0.2);
    EXPECT_TRUE(Chat().chatErrorShown());
    const std::size_t sent = Sent();
    // The field is still empty, so the click sends nothing.
    Chat().onUIClick("send");
    EXPECT_EQ(Sent(), sent);

    Chat().typeText().SetText("Fancy a game?");
    Chat().onUIClick("send");
    EXPECT_EQ(LastRequest()["en"], "SMTB");
    EXPECT_EQ(LastRequest()["data"], (Json{{"bid", "p1"}, {"message", "Fancy a game?"}}));
    EXPECT_EQ(Chat().typeText().text(), "");
    // The field is cleared at once, but the message is not added locally; otherwise the echo below
    // would show it twice.
    EXPECT_TRUE(Chat().messages().empty());

    struct Case {
        Json message;
        bool shown;
    };
    // p1 is the open partner. The echo brings the count to 1, the message from p2 leaves it there,
    // and the reply from p1 makes it 2.
    const std::vector<Case> cases = {
        {Message(50, kMe, "p1", "Fancy a game?"), true},
        {Message(51, "p2", kMe, "For Bella's pane only"), false},
        {Message(52, "p1", kMe, "Sure, deal me in"), true},
    };
    std::size_t shown = 0;
    for (const Case& c : cases) {
        Push("SMTB", c.message);
        Step(0.2);
        if (c.shown) ++shown;
        EXPECT_EQ(Chat().messages().size(), shown) << c.message.dump();
    }
    EXPECT_FALSE(Chat().chatErrorShown());
}

TEST_F(PrivateChatScreen, FilterHidesRowsAndSelectionResetsTheUnreadLook) {
    std::vector<Json> partners = {Partner("p1", "xaby"), Partner("p2", "Xyz")};
    // The unread look goes to the second partner, because the first is selected on opening and
    // would show as selected instead. It comes from a last message to the player with rd at 0.
    partners[1]["singleMessage"] = Message(9, "p2", kMe, "hi");
    partners[1]["singleMessage"]["rd"] = 0;
    Open(partners);
    ChatBuddiesRend& xaby = *Chat().partners()[0];
    ChatBuddiesRend& xyz = *Chat().partners()[1];
    EXPECT_EQ(xaby.look(), ChatBuddiesRend::Look::Selected);
    EXPECT_EQ(xyz.look(), ChatBuddiesRend::Look::Unread);

    // "AB" finds "xaby", so this search ignores case, unlike the filter of the invite screen.
    Chat().searchField().SetText("AB");
    Chat().onUIClick("search");
    EXPECT_TRUE(xaby.node().activeSelf());
    EXPECT_FALSE(xyz.node().activeSelf());
    // Filtering hides rows without touching the selection, and clearing the field brings the
    // hidden rows back.
    EXPECT_EQ(Chat().selectedCell(), &xaby);
    Chat().searchField().SetText("");
    Chat().onUIClick("search");
    EXPECT_TRUE(xyz.node().activeSelf());

    xyz.OnClick();
    EXPECT_EQ(LastRequest()["data"], (Json{{"bid", "p2"}}));
    EXPECT_EQ(xyz.look(), ChatBuddiesRend::Look::Selected);
    EXPECT_EQ(xaby.look(), ChatBuddiesRend::Look::Normal);
}

TEST_F(PrivateChatScreen, NoPartnersShowsBothEmptyTextsAndNothingSends) {
    Open({});
    EXPECT_TRUE(Chat().buddiesErrorShown());
    EXPECT_TRUE(Chat().chatErrorShown());
    Shoot("private-chat-empty");
    // There is text this time, so only the lack of a selected partner can stop the send.
    Chat().typeText().SetText("anyone?");
    const std::size_t sent = Sent();
    Chat().onUIClick("send");
    EXPECT_EQ(Sent(), sent);
    Chat().onUIClick("close");
    Step(0.6);
    EXPECT_FALSE(PrivateChat::Inst());
    // Nothing is expected after this push: the test holds if a message that arrives after the
    // close is handled without a crash.
    Push("SMTB", Message(1, "p1", kMe, "late"));
    Step(0.1);
}

TEST_F(PrivateChatScreen, LongNamesAndLongMessagesFit) {
    std::vector<Json> partners;
    for (int i = 0; i < 8; ++i) {
        // The long name goes to p1, the partner selected on opening, so it is drawn in the
        // selected state.
        partners.push_back(Partner(
            "p" + std::to_string(i + 1),
            i == 0 ? "A partner with an extremely long name" : "Friend " + std::to_string(i),
            i % 2));
    }
    Open(partners);
    Push("SBCL",
         Json::array({Message(3, "p1", kMe,
                              "This is a rather long message that should wrap over several lines "
                              "inside its bubble without running past the edge of the pane."),
                      Message(2, kMe, "p1", "Short one"), Message(1, "p1", kMe, "Hello there!")}));
    Step(0.3);
    Shoot("private-chat-long");
    // The page is turned over, so back() is message 3, the long one that wraps, and front() is the
    // one-line "Hello there!".
    EXPECT_GT(Chat().messages().back()->height(), Chat().messages().front()->height());
}

}  // namespace
}  // namespace corvanta::testing
