// The social screens of the headless client against a real development server, with a second
// player speaking the wire protocol: friends, private chat, invitations and gifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "client/app/social_assembly.hpp"
#include "client/app/tests/e2e_clients.hpp"
#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/scene/lobby_scene.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/social/friends/friends_cell.hpp"
#include "client/social/friends/friends_request_cell.hpp"
#include "client/social/friends/friends_ui.hpp"
#include "client/social/gift/gift_rend.hpp"
#include "client/social/gift/gift_screen.hpp"
#include "client/social/invite/invite_cell.hpp"
#include "client/social/invite/invite_ui.hpp"
#include "client/social/private_chat/private_chat.hpp"
#include "client/social/private_chat/private_chat_rend.hpp"
#include "client/table/scene/table_scene.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/testing/server/dev_server.hpp"
#include "client/testing/server/server_session.hpp"
#include "engine/device/recording_device.hpp"
#include "engine/gfx/widgets/input_field.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"

namespace corvanta {
namespace {

using e2e::Json;
using e2e::WireGuest;
using testing::DevServer;

// The client with the table, the dashboard and the social screens wired as the app wires them,
// over real transport.
struct SocialClient {
    // The order matters: the social screens must exist before the lobby, which takes them through
    // DashboardSocial, and ConnectTableSocial comes last because it needs the play screen, the
    // social screens and the dashboard's node together.
    SocialClient(engine::Engine& engine, engine::gfx::Graphics& graphics, int port)
        : session(engine, graphics, port) {
        SessionScene& s = session.scene();
        const PictureServices pictures = session.Pictures();
        table = std::make_unique<TableScene>(s, graphics, pictures);
        social = std::make_unique<SocialScreens>(graphics.pictures(), pictures);
        lobby = std::make_unique<LobbyScene>(s, graphics, platform, pictures, LobbySettings{},
                                             DashboardSocial({}, *social));
        ConnectTableSocial(table->play(), *social, lobby->dashboard().node());
    }
    // The lobby goes first, while the scene, the platform and the social screens it was built from
    // still exist.
    ~SocialClient() { lobby.reset(); }

    DashboardUI& dashboard() const { return lobby->dashboard(); }
    GS& gs() const { return session.gs(); }
    std::vector<FriendsRequestCell*> Banners() const {
        return dashboard().node().GetComponentsInChildren<FriendsRequestCell>();
    }

    // Declared first so that it outlives the members below, which are built on its scene.
    testing::ServerSession session;
    engine::RecordingDevice platform;
    std::unique_ptr<TableScene> table;
    std::unique_ptr<SocialScreens> social;
    std::unique_ptr<LobbyScene> lobby;
};

using SocialEndToEnd = e2e::EndToEnd;

// One continuous story in which later stages lean on earlier ones: the chat and the friends list
// need the friendship made at the start. The server answers in its own time, so each stage waits
// with RunUntil for a visible result before going on.
TEST_F(SocialEndToEnd, FriendsChatInvitationAndGiftBetweenTwoPlayers) {
    DevServer server;
    ASSERT_TRUE(server.running());
    SocialClient me(engine, graphics, server.port());
    ASSERT_TRUE(RunUntil([&] { return me.dashboard().isShown(); }));
    // Bea's friend request, notes and table invitation are all addressed with this id, so it is
    // read only once the dashboard shows that the sign-in is over.
    const std::string myId = me.gs().state().myProfile.id_;
    WireGuest bea(engine, server.port());
    ASSERT_NO_FATAL_FAILURE(SignIn(bea, "Bea"));
    const std::string beaId = bea.Last("GAME_LOGIN")->at("data").value("_id", "");
    ASSERT_FALSE(beaId.empty());
    // The server names its guests itself.
    const std::string beaName = bea.Last("GAME_LOGIN")->at("data").value("un", "");

    // Bea's friend request arrives as a banner; accepting it makes the two friends.
    bea.Send(request::InviteFromLeaderboard(myId));
    ASSERT_TRUE(RunUntil([&] { return !me.Banners().empty(); }));
    EXPECT_EQ(me.Banners()[0]->text(), beaName + " send you friend request.");
    // The cell's handler is called with its key instead of a tap; the same handler takes
    // "acceptinvitereq" for a table invitation further down.
    me.Banners()[0]->onBuddyOptionClick("acceptbuddyreq");
    // Bea's HBR and this client's own friend list are separate effects of the one answer, so both
    // are awaited and neither is assumed to come first.
    ASSERT_TRUE(RunUntil([&] {
        const auto& friends = me.gs().state().myFriends;
        return bea.Last("HBR") && std::find(friends.begin(), friends.end(), beaId) != friends.end();
    }));
    EXPECT_EQ(bea.Last("HBR")->at("data").value("accepted", 0), 1);
    me.dashboard().OnDashboardBtnClick("buddies");
    ASSERT_TRUE(
        RunUntil([] { return FriendsUI::Inst() && FriendsUI::Inst()->rows().size() == 1; }));
    EXPECT_EQ(FriendsUI::Inst()->rows()[0]->detail()._id, beaId);
    EXPECT_EQ(FriendsUI::Inst()->rows()[0]->name(), beaName);
    FriendsUI::Inst()->onBuddieOptionCLick("close");
    // Closing is not immediate, so the test waits until the screen is gone before it opens the
    // chat.
    ASSERT_TRUE(RunUntil([] { return !FriendsUI::Inst(); }));

    // 25 notes from Bea: the chat shows the newest 20, then the rest from the top.
    for (int i = 0; i < 25; ++i) {
        bea.Send(request::SendChatMessage(myId, "note " + std::to_string(i)));
    }
    // Bea gets an SMTB for each note she sends. Waiting for all 25 makes sure the server has taken
    // them before the chat asks for its first page; opening earlier could show a different newest
    // 20.
    ASSERT_TRUE(RunUntil([&] { return bea.Count("SMTB") >= 25; }));
    me.dashboard().OnDashboardBtnClick("chat");
    // Twenty messages alone are not enough: the scroller's own reset must be over too, because the
    // test moves the scroller itself below.
    ASSERT_TRUE(RunUntil([] {
        return PrivateChat::Inst() && PrivateChat::Inst()->messages().size() == 20 &&
               !PrivateChat::Inst()->isResetScroller();
    }));
    PrivateChat& chat = *PrivateChat::Inst();
    EXPECT_EQ(chat.nameText(), beaName);
    // The notes run from 0 to 24, so the newest 20 are 5 to 24, listed oldest first.
    EXPECT_EQ(chat.messages().front()->text(), "note 5");
    EXPECT_EQ(chat.messages().back()->text(), "note 24");
    // Position 1 is the top of the list. Arriving there brings in the five older notes, 20 + 5 =
    // 25, and puts "note 0" in front.
    chat.chatScroller().SetVerticalNormalizedPosition(1);
    ASSERT_TRUE(RunUntil([&] { return chat.messages().size() == 25; }));
    EXPECT_EQ(chat.messages().front()->text(), "note 0");
    chat.typeText().SetText("See you at the table");
    chat.onUIClick("send");
    ASSERT_TRUE(RunUntil([&] { return chat.messages().size() == 26; }));
    EXPECT_EQ(chat.messages().back()->text(), "See you at the table");
    EXPECT_TRUE(chat.messages().back()->mine());
    // The 25 notes were counted already, so the 26th SMTB is the reply typed here, and Last() then
    // returns it.
    ASSERT_TRUE(RunUntil([&] { return bea.Count("SMTB") == 26; }));
    EXPECT_EQ(bea.Last("SMTB")->at("data").value("m", ""), "See you at the table");
    chat.onUIClick("close");
    ASSERT_TRUE(RunUntil([] { return !PrivateChat::Inst(); }));

    // Bea makes a two-seat table and invites me; joining from the banner seats me there.
    bea.Send(request::MakePrivateTable(100, 2, 0));
    ASSERT_TRUE(RunUntil([&] { return bea.Last("GT") != nullptr; }));
    const std::string tableId = bea.Last("GT")->at("data").value("_id", "");
    request::TableInvitation invitation;
    invitation.tableId = tableId;
    invitation.bootAmount = 100;
    invitation.invitedUserId = myId;
    invitation.senderUser = beaName;
    bea.Send(request::InviteToTable(invitation));
    ASSERT_TRUE(RunUntil([&] { return !me.Banners().empty(); }));
    me.Banners()[0]->onBuddyOptionClick("acceptinvitereq");
    // The table pointer is tested before its id is read, as there may be no table yet. Two drawn
    // seats show that the play screen has caught up with the state.
    ASSERT_TRUE(RunUntil([&] {
        const auto& table = me.gs().state().gameTable_;
        return table && table->id_ == tableId && me.table->play().Players().size() == 2;
    }));

    // A gift to everybody flies to both seats and costs its price once per receiver.
    PlayUI& play = me.table->play();
    HUDPlayer* beaSeat = nullptr;
    // Bea's seat is found by her id, so the test does not depend on the order in which Players()
    // lists the seats.
    for (HUDPlayer* seat : play.Players()) {
        if (seat->player_.id_ == beaId) beaSeat = seat;
    }
    ASSERT_NE(beaSeat, nullptr);
    beaSeat->OnGiftClick();
    // The gift sent is the one the screen has selected by itself, so a selected cell is awaited as
    // well as the screen.
    ASSERT_TRUE(RunUntil([] { return GiftScreen::Inst() && GiftScreen::Inst()->selectedCell(); }));
    // Kept as a copy, since the id and the price are still needed after the click on the gift
    // screen.
    const GiftVo gift = GiftScreen::Inst()->selectedCell()->data();
    GiftScreen::Inst()->OnUIBtnClick("all");
    // An active image is not proof enough; the sprite must also be the picture filed under this
    // gift's id.
    const auto giftShown = [&](HUDPlayer* seat) {
        const HudParts& parts = seat->parts();
        return parts.GiftImage->activeSelf() &&
               parts.giftIcon->sprite() ==
                   graphics.pictures().Find("Gift/" + std::to_string(gift.id));
    };
    ASSERT_TRUE(RunUntil([&] {
        // Held in a local so that begin and end belong to the same list.
        const auto seats = play.Players();
        return std::all_of(seats.begin(), seats.end(), giftShown);
    }));
    ASSERT_TRUE(RunUntil([&] { return bea.Last("buyGift") != nullptr; }));
    EXPECT_EQ(bea.Last("buyGift")->at("data").value("type", ""), "all");
    // The ledger, not the balance shown: the full table's boot is taken at about the same time.
    std::vector<std::int64_t> charges;
    for (const Json& entry : server.Operator({"ledger", myId}).value("entries", Json::array())) {
        if (entry.value("reason", "") == "gift") charges.push_back(entry.value("delta", 0));
    }
    // The whole list is compared, so there must be exactly one charge, covering both receivers: a
    // price of 50 would need a single entry of -100, and two entries of -50 would fail.
    EXPECT_EQ(charges, (std::vector<std::int64_t>{-2 * gift.price}));
}

TEST_F(SocialEndToEnd, TheInviteScreenSeatsAnOnlineFriendAtTheTable) {
    DevServer server;
    ASSERT_TRUE(server.running());
    SocialClient me(engine, graphics, server.port());
    ASSERT_TRUE(RunUntil([&] { return me.dashboard().isShown(); }));
    const std::string myId = me.gs().state().myProfile.id_;
    WireGuest bea(engine, server.port());
    ASSERT_NO_FATAL_FAILURE(SignIn(bea, "Bea"));
    const std::string beaId = bea.Last("GAME_LOGIN")->at("data").value("_id", "");
    bea.Send(request::InviteFromLeaderboard(myId));
    ASSERT_TRUE(RunUntil([&] { return !me.Banners().empty(); }));
    me.Banners()[0]->onBuddyOptionClick("acceptbuddyreq");
    // The HBR tells Bea that her request was answered; the invite screen below can list her only
    // as a friend.
    ASSERT_TRUE(RunUntil([&] { return bea.Last("HBR") != nullptr; }));

    // This time the client makes the table. It has two seats, which leaves exactly one free for
    // Bea.
    me.gs().Send(request::MakePrivateTable(100, 2, 0));
    PlayUI& play = me.table->play();
    // The table must be there before its id is read below, and a single drawn seat shows that only
    // its maker sits at it so far.
    ASSERT_TRUE(RunUntil([&] { return me.gs().state().gameTable_ && play.Players().size() == 1; }));
    const std::string tableId = me.gs().state().gameTable_->id_;
    play.OnPlayingOptionClick("invite");
    // Bea is the only friend and her connection is still open, so exactly one row is expected.
    ASSERT_TRUE(RunUntil([] { return InviteUI::Inst() && InviteUI::Inst()->rows().size() == 1; }));
    InviteCell& row = *InviteUI::Inst()->rows()[0];
    EXPECT_EQ(row.userId(), beaId);
    row.onSendInvite();
    ASSERT_TRUE(RunUntil([&] { return bea.Last("IPR") != nullptr; }));
    const Json& invitation = bea.Last("IPR")->at("data");
    EXPECT_EQ(invitation.value("tableId", ""), tableId);
    // The acceptance hands back the sender's name from the invitation together with the table id,
    // the same pair the banner's accept sends.
    bea.Send(request::AcceptTableInvitation(invitation.value("senderUser", ""), tableId));
    // The count goes from one to two only when the server has seated Bea and told this client so.
    EXPECT_TRUE(RunUntil([&] { return play.Players().size() == 2; }));
}

}  // namespace
}  // namespace corvanta
