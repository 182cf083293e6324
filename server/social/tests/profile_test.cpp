/*
 * Covers the profile side of the social service and the messages sent at a table. ProfileTest
 * works with one player and checks replies, errors, stored player data and chip balances for
 * names, avatars and pictures. TableChatTest seats three players and checks that phrases and gifts
 * reach every seat and that the sender pays the right amount. Refusals are tested together with
 * the state they must leave unchanged.
 */
#include "server/testing/social_fixture.hpp"

namespace corvanta::server::testing {
namespace {

class ProfileTest : public SocialFixture {
  protected:
    // 1200 chips pay for the 500-chip avatar and leave 700.
    Client me = Connect("u-me", "Myself", 1200);
};

TEST_F(ProfileTest, ProfileCarriesEveryField) {
    // The four values differ from one another, so a reply that mixed up two of these fields would
    // fail.
    players.players["u-me"].handsPlayed = 9;
    players.players["u-me"].handsWon = 4;
    players.players["u-me"].levelTarget = 100;
    players.players["u-me"].levelPoints = 30;
    Client other = Connect("u-other", "Other");
    other.Send("MP", {{"uid", me.account}});
    const auto profile = other.LastData("MP");
    // Compares the whole object, so an additional field fails the test just as a missing one does.
    EXPECT_EQ(profile, (nlohmann::json{{"_id", "u-me"},
                                       {"un", "Myself"},
                                       {"chips", 1200},
                                       {"thp", 9},
                                       {"hpw", 4},
                                       {"pp", "-1"},
                                       {"buddy", false},
                                       {"friendsCount", 0},
                                       {"rummyOut", 0},
                                       {"goingOut", 0},
                                       {"tlp", 100},
                                       {"ulp", 30},
                                       {"lvc", 1}}));
    other.Send("MP", {{"uid", "u-none"}});
    EXPECT_EQ(other.LastError(), "Player not found.");
}

TEST_F(ProfileTest, NamesAreCheckedBeforeTheyAreSaved) {
    // An empty error means the name is accepted. The limits are tested from both sides, with 2 and
    // 21 characters refused and exactly 20 allowed. The bytes c2 85 are the UTF-8 form of the
    // control character U+0085, which a check for bytes below 0x20 would miss. Three blanks are
    // long enough but still count as no name.
    const struct {
        std::string name;
        const char* error;
    } cases[] = {
        {"Al", "Name must be 3 to 20 characters long."},
        {std::string(21, 'a'), "Name must be 3 to 20 characters long."},
        {"Bad\nName", "Name must not contain control characters."},
        {"Bad\x7fName", "Name must not contain control characters."},
        {"Bad\xc2\x85Name", "Name must not contain control characters."},
        {"   ", "Please enter a name."},
        {"Ünïcödé", ""},
        {"Twenty characters ok", ""},
    };
    for (const auto& c : cases) {
        me.Clear();
        me.Send("UMP", {{"un", c.name}});
        EXPECT_EQ(me.LastError(), c.error) << c.name;
        if (*c.error == '\0') {
            // An accepted name must be stored exactly as it was sent, non-ASCII letters included.
            EXPECT_EQ(players.players["u-me"].name, c.name);
        }
    }
}

TEST_F(ProfileTest, AvatarPurchaseChargesOnceAndIsRefusedWhenShort) {
    SocialFixture::Client poor = Connect("u-poor", "Poorly", 100);
    poor.Send("buyAvatar", {{"index", 4}, {"chips", 500}});
    EXPECT_EQ(poor.LastError(), "You don't have enough chips to buy this avatar.");
    EXPECT_EQ(ledger.Balance("u-poor"), 100);
    // The refused purchase must not leave the avatar usable, so selecting it fails too and the
    // picture keeps its default.
    poor.Send("UA", {{"AvatarImage", "4"}});
    EXPECT_EQ(poor.LastError(), "Please buy this avatar first.");
    EXPECT_EQ(players.players["u-poor"].picture, "-1");

    // The client sends the price it was showing; 1 does not match 500, so the purchase is refused
    // instead of charging a price the player did not see.
    me.Send("buyAvatar", {{"index", 4}, {"chips", 1}});
    EXPECT_EQ(me.LastError(), "The avatar's price has changed. Please try again.");
    me.Send("buyAvatar", {{"index", 4}, {"chips", 500}});
    EXPECT_EQ(me.LastData("updateUserChips"), (nlohmann::json{{"chips", 700}, {"inTable", 0}}));
    me.Send("buyAvatar", {{"index", 4}, {"chips", 0}});  // already owned: selecting costs nothing
    EXPECT_EQ(ledger.Balance("u-me"), 700);
    me.Send("buyAvatar", {{"index", 0}, {"chips", 0}});
    // The list is in index order: 0 stands before 4 although 4 was requested first.
    EXPECT_EQ(me.LastData("buyAvatar")["avatars"], nlohmann::json::array({0, 4}));
    EXPECT_EQ(social.OwnedAvatars("u-me"), (std::vector<std::int64_t>{0, 4}));
    // buyAvatar also puts the avatar on as the player's picture, with no separate UA message.
    EXPECT_EQ(players.players["u-me"].picture, "0");
    me.Send("buyAvatar", {{"index", 99}, {"chips", 0}});
    EXPECT_EQ(me.LastError(), "This avatar is not in the store.");
}

TEST_F(ProfileTest, PictureMustBeAnAvatarTheDefaultOrAnUpload) {
    // An upload is accepted by the shape of its name, here 32 hexadecimal digits and .png under
    // uploads/. Avatar 42 lies beyond the 12 in the store.
    const struct {
        const char* picture;
        const char* error;
    } cases[] = {
        {"-1", ""},
        {"2", ""},
        {"uploads/0123456789abcdef0123456789abcdef.png", ""},
        {"uploads/../../etc/passwd", "This picture cannot be used."},
        {"http://elsewhere.example/x.png", "This picture cannot be used."},
        {"42", "This picture cannot be used."},
    };
    for (const auto& c : cases) {
        me.Clear();
        me.Send("UA", {{"AvatarImage", c.picture}});
        EXPECT_EQ(me.LastError(), c.error) << c.picture;
    }
    // The refused pictures come after the upload in the list, so the upload still being there
    // shows that they changed nothing.
    EXPECT_EQ(players.players["u-me"].picture, "uploads/0123456789abcdef0123456789abcdef.png");
}

TEST_F(ProfileTest, SignedInClientGetsPricesAndPhrases) {
    social.WelcomeSignedIn(me.account);
    const auto store = me.LastData("avatarStore");
    EXPECT_EQ(store["avatars"].size(), 12u);
    // The same price that the purchase test pays for avatar 4.
    EXPECT_EQ(store["avatars"][4]["price"], 500);
    EXPECT_EQ(store["gifts"].size(), 8u);
    EXPECT_EQ(me.LastData("RML")["MessageList"][0], "Hi All");
}

class TableChatTest : public SocialFixture {
  protected:
    // Seats follow the order of the list: ann is 0, bob 1 and cat 2. The expected `si`, `from` and
    // `to` values rest on this.
    void SetUp() override { Seat("t-1", {ann.account, bob.account, cat.account}); }
    Client ann = Connect("u-ann", "Annie", 1000);
    Client bob = Connect("u-bob", "Bobby", 100);
    Client cat = Connect("u-cat", "Cathy", 100);
};

TEST_F(TableChatTest, PhraseOrEmojiReachesEverySeatWithTheSendersSeat) {
    // bob sends no seat number; the server adds `si` from where he sits.
    bob.Send("COR", {{"type", "emoji"}, {"index", 3}});
    for (const Client* seat : {&ann, &bob, &cat}) {
        EXPECT_EQ(seat->LastData("COR"),
                  (nlohmann::json{{"type", "emoji"}, {"index", 3}, {"si", 1}}));
    }
    // An index that is too high, an unknown type and a negative index all get the same error.
    for (const auto& bad : {nlohmann::json{{"type", "chat"}, {"index", 6}},
                            nlohmann::json{{"type", "shout"}, {"index", 0}},
                            nlohmann::json{{"type", "emoji"}, {"index", -1}}}) {
        bob.Clear();
        bob.Send("COR", bad);
        EXPECT_EQ(bob.LastError(), "Please choose a message.") << bad;
    }
    Client away = Connect("u-away", "Away");
    away.Send("COR", {{"type", "chat"}, {"index", 0}});
    EXPECT_EQ(away.LastError(), "You are not at a table.");
}

TEST_F(TableChatTest, GiftIsChargedOncePerReceiverAndRelayed) {
    // The client's `from` of 2 is not relayed: the server puts in ann's real seat, 0. For a gift
    // to all, `to` has no meaning and is sent as 0 whatever the client wrote.
    ann.Send("buyGift",
             {{"type", "all"}, {"chips", 100}, {"gift_index", 1}, {"from", 2}, {"to", 1}});
    EXPECT_EQ(ledger.Balance("u-ann"), 700);  // three seats, the sender's included
    for (const Client* seat : {&ann, &bob, &cat}) {
        EXPECT_EQ(seat->LastData("buyGift"),
                  (nlohmann::json{{"from", 0}, {"gift", 1}, {"to", 0}, {"type", "all"}}));
    }
    ann.Send("buyGift",
             {{"type", "one"}, {"chips", 100}, {"gift_index", 1}, {"from", 0}, {"to", 2}});
    // A gift to one seat costs a single price, so 700 becomes 600.
    EXPECT_EQ(ledger.Balance("u-ann"), 600);
    EXPECT_EQ(cat.LastData("buyGift")["to"], 2);
    EXPECT_EQ(ann.LastData("updateUserChips")["chips"], 600);
}

TEST_F(TableChatTest, ComputerPlayersCountAsReceivers) {
    Seat("t-1", {ann.account, bob.account}, 4, 1);  // seat 2 holds a computer player
    ann.Send("buyGift", {{"type", "all"}, {"chips", 50}, {"gift_index", 0}});
    // Two people and one computer player make three receivers at 50 each, so 1000 becomes 850.
    EXPECT_EQ(ledger.Balance("u-ann"), 850);
    ann.Send("buyGift", {{"type", "one"}, {"chips", 50}, {"gift_index", 0}, {"to", 2}});
    EXPECT_EQ(bob.LastData("buyGift")["to"], 2);
    // Seat 4 is past the last seat of a table for four, so only the gift to seat 2 was paid for
    // and the balance is 800.
    ann.Send("buyGift", {{"type", "one"}, {"chips", 50}, {"gift_index", 0}, {"to", 4}});
    EXPECT_EQ(ann.LastError(), "This player has left the table.");
    EXPECT_EQ(ledger.Balance("u-ann"), 800);
}

TEST_F(TableChatTest, RefusedGiftsMoveNoChips) {
    // bob's 100 chips would pay for one gift of 50 but not for all three seats, which cost 150.
    // Gift index 8 is the first one past the eight gifts in the store.
    const struct {
        const Client* sender;
        nlohmann::json data;
        const char* error;
    } cases[] = {
        {&bob,
         {{"type", "all"}, {"chips", 50}, {"gift_index", 0}},
         "You don't have enough chips to send this gift."},
        {&ann,
         {{"type", "one"}, {"chips", 50}, {"gift_index", 0}, {"to", 7}},
         "This player has left the table."},
        {&ann,
         {{"type", "one"}, {"chips", 1}, {"gift_index", 0}, {"to", 1}},
         "The gift's price has changed. Please try again."},
        {&ann,
         {{"type", "one"}, {"chips", 50}, {"gift_index", 8}, {"to", 1}},
         "Please choose a gift."},
    };
    for (const auto& c : cases) {
        c.sender->Send("buyGift", c.data);
        EXPECT_EQ(c.sender->LastError(), c.error) << c.data;
    }
    EXPECT_EQ(ledger.Balance("u-ann"), 1000);
    EXPECT_EQ(ledger.Balance("u-bob"), 100);
    // A refused gift must not be shown at the table either.
    EXPECT_TRUE(cat.All("buyGift").empty());
}

}  // namespace
}  // namespace corvanta::server::testing
