// The phrase and emoji pickers, the gift screen and the gift flights over a drawn table.

#include "client/app/tests/social_fixture.hpp"
#include "client/social/chat/chat_ui.hpp"
#include "client/social/chat/emoji_chat_ui.hpp"
#include "client/social/gift/gift_rend.hpp"
#include "client/social/gift/gift_screen.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta::testing {
namespace {

// Tests what players send each other at the table: phrases, emojis and gifts. SetUp pushes eight
// gift prices, and each test then seats its players with Snapshot before it opens a picker or taps
// a seat. A choice goes out as an index into the current phrase, emoji or gift list and changes
// nothing at the seats by itself; the seats react when the server pushes COR or buyGift. Tests
// therefore check the request and the relayed answer separately. The steps between them give
// screens time to open or close and gifts time to land.
class TableSocial : public SocialFixture {
  protected:
    void SetUp() override {
        // The base goes first, because the push below needs the scene that it prepares.
        SocialFixture::SetUp();
        Push("avatarStore", {{"avatars", Json::array()},
                             {"gifts", Prices({50, 100, 250, 500, 1000, 2500, 5000, 10000})}});
        Step(0.1);
    }

    // Gifts carry no id of their own: the place in the array is the gift's index. With the prices
    // from SetUp, gift 0 costs 50 and gift 5 costs 2500.
    static Json Prices(const std::vector<int>& prices) {
        Json gifts = Json::array();
        for (int price : prices) gifts.push_back({{"price", price}});
        return gifts;
    }

    static std::vector<SeatPlan> Seats(int count) {
        // Four names, so count must not go above 4. Seat 0 is the player, and the others are p1 to
        // p3.
        const char* names[] = {"Me", "Aarav", "Bella", "Chen"};
        std::vector<SeatPlan> seats;
        for (int i = 0; i < count; ++i)
            seats.push_back({i == 0 ? kMe : "p" + std::to_string(i), names[i], i});
        return seats;
    }

    // A closed picker and an open one with no phrases both give an empty list, so a test for the
    // empty list must also check that the picker is open.
    std::vector<std::string> PhraseTexts() const {
        std::vector<std::string> texts;
        for (ChatCell* cell : table().node().GetComponentsInChildren<ChatCell>()) {
            texts.push_back(cell->node().GetComponentInChildren<engine::gfx::Text>()->text());
        }
        return texts;
    }

    int Flights() const {
        int count = 0;
        for (HUDPlayer* seat : table().Players()) {
            for (std::size_t i = 0; i < seat->node().childCount(); ++i) {
                // A gift in flight is a direct child of a seat's node and is told apart by this
                // name alone, so renaming the node would make the count 0.
                count += seat->node().child(i).name() == "GiftImageRend" ? 1 : 0;
            }
        }
        return count;
    }

    // The icon must be switched on and hold the right picture, since the sprite alone may be set
    // on a hidden icon.
    bool ShowsGift(int si, int gift) {
        const HudParts& parts = Seat(si)->parts();
        return parts.GiftImage->activeSelf() &&
               parts.giftIcon->sprite() == graphics.pictures().Find("Gift/" + std::to_string(gift));
    }
};

TEST_F(TableSocial, PhrasePickerListsTheCurrentPhraseList) {
    Snapshot(Seats(2), 2);
    table().OnPlayingOptionClick("chat");
    Step(0.6);
    // These are the phrases used before the server has sent a list.
    EXPECT_EQ(PhraseTexts(),
              (std::vector<std::string>{"Hi All", "Nice Game", "Best Corvanta", "Good Luck",
                                        "Better Luck Next Time", "Good Bye"}));
    ChatUI::Inst()->onCloseScreen();
    Step(0.6);
    EXPECT_FALSE(ChatUI::Inst());

    // Two phrases arrive wrapped in quotes, which must be stripped, and the one without them must
    // come through unchanged.
    Push("RML", {{"MessageList", {"\"Well played\"", "Hurry up", "\"Thanks\""}}});
    Step(0.1);
    table().OnPlayingOptionClick("chat");
    Step(0.6);
    EXPECT_EQ(PhraseTexts(), (std::vector<std::string>{"Well played", "Hurry up", "Thanks"}));
    ChatUI::Inst()->onCloseScreen();
    Step(0.6);

    // An empty list from the server replaces the current one; it does not bring the default
    // phrases back.
    Push("RML", {{"MessageList", Json::array()}});
    Step(0.1);
    table().OnPlayingOptionClick("chat");
    Step(0.6);
    EXPECT_TRUE(ChatUI::Inst());
    EXPECT_TRUE(PhraseTexts().empty());
}

TEST_F(TableSocial, PickersNeedTwoPlayersAndOpenOnlyOnce) {
    Snapshot(Seats(1), 2);
    for (const char* option : {"chat", "emoji"}) {
        table().OnPlayingOptionClick(option);
        EXPECT_EQ(NoticeText(), "Please wait for players!");
    }
    // Gives a picker time to appear, so that its absence means it was refused and not merely late.
    Step(0.6);
    EXPECT_FALSE(ChatUI::Inst());
    EXPECT_FALSE(EmojiChatUI::Inst());

    // The second player sits down, so the same options now work.
    Push("JT", SeatEntry({"p1", "Aarav", 1}));
    Step(0.1);
    // There is no step between the clicks, so the second of each pair comes while the first picker
    // is still opening. Chat and emoji do not shut each other out, hence one of each.
    table().OnPlayingOptionClick("chat");
    table().OnPlayingOptionClick("chat");
    table().OnPlayingOptionClick("emoji");
    table().OnPlayingOptionClick("emoji");
    Step(0.6);
    EXPECT_EQ(table().node().GetComponentsInChildren<ChatUI>().size(), 1u);
    EXPECT_EQ(table().node().GetComponentsInChildren<EmojiChatUI>().size(), 1u);
}

TEST_F(TableSocial, APhraseTapSendsItsIndexClosesThePickerAndShowsOnlyWhenRelayed) {
    Snapshot(Seats(2), 2);
    table().OnPlayingOptionClick("chat");
    Step(0.6);
    // Index 3, counted from 0, is "Good Luck" in the default list.
    TapNode(table().node().GetComponentsInChildren<ChatCell>().at(3)->node());
    EXPECT_EQ(LastRequest()["en"], "COR");
    EXPECT_EQ(LastRequest()["data"], (Json{{"type", "chat"}, {"index", 3}}));
    // A scale of 0 means the bubble is closed: the tap alone must not show the phrase at the
    // player's own seat.
    EXPECT_EQ(Seat(0)->parts().chatBubble->localScale().x, 0);
    Step(0.5);
    EXPECT_FALSE(ChatUI::Inst());

    // The relay carries only an index and a seat, and the text is looked up in the phrase list
    // held here.
    Push("COR", {{"type", "chat"}, {"index", 3}, {"si", 0}});
    Step(0.4);
    EXPECT_EQ(Seat(0)->parts().chatTxt->text(), "Good Luck");
    EXPECT_EQ(Seat(0)->parts().chatBubble->localScale().x, 1);
}

TEST_F(TableSocial, AnEmojiTapSendsItsIndex) {
    Snapshot(Seats(2), 2);
    table().OnPlayingOptionClick("emoji");
    Step(0.6);
    const auto cells = table().node().GetComponentsInChildren<EmojiCell>();
    ASSERT_EQ(cells.size(), scene->gs().emojiList_.size());
    // Makes sure that the list is long enough for the tap on cell 7 below.
    ASSERT_GE(cells.size(), 12u);
    TapNode(cells.at(7)->node());
    EXPECT_EQ(LastRequest()["data"], (Json{{"type", "emoji"}, {"index", 7}}));
    Step(0.5);
    EXPECT_FALSE(EmojiChatUI::Inst());
}

TEST_F(TableSocial, GiftScreenSendsTheFirstGiftToTheTappedSeatUntilAnotherIsChosen) {
    Snapshot(Seats(3), 4);
    // The seat tapped here becomes the receiver, the "to" of the request.
    Seat(2)->OnGiftClick();
    Step(0.5);
    GiftScreen& screen = *GiftScreen::Inst();
    ASSERT_EQ(screen.cells().size(), 8u);
    EXPECT_TRUE(screen.cells()[0]->isSelect());
    // Without a "Send" node the tap falls on the popup itself, so a missing button fails the
    // request check below instead of dereferencing null.
    TapNode(screen.popUp().Find("Send") ? *screen.popUp().Find("Send") : screen.popUp());
    EXPECT_EQ(LastRequest()["en"], "buyGift");
    EXPECT_EQ(LastRequest()["data"],
              (Json{{"type", "one"}, {"chips", 50}, {"gift_index", 0}, {"from", 0}, {"to", 2}}));
    Step(0.5);
    EXPECT_FALSE(GiftScreen::Inst());

    Seat(1)->OnGiftClick();
    Step(0.5);
    GiftScreen& second = *GiftScreen::Inst();
    TapNode(second.cells()[5]->node());
    int selected = 0;
    // Counts the selected cells, because checking cell 5 alone would miss a first gift that stayed
    // selected.
    for (GiftRend* cell : second.cells()) selected += cell->isSelect() ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(second.cells()[5]->isSelect());
    TapNode(*second.popUp().Find("All"));
    // A gift to all still names the tapped seat in "to"; "type" is what tells the two kinds apart.
    EXPECT_EQ(LastRequest()["data"],
              (Json{{"type", "all"}, {"chips", 2500}, {"gift_index", 5}, {"from", 0}, {"to", 1}}));
}

TEST_F(TableSocial, GiftScreenOffersOnlyGiftsWithAPictureAndAPrice) {
    Snapshot(Seats(2), 2);
    // Ten prices arrive. Gift 0 drops out for its price of -5, and gifts 8 and 9 for want of a
    // picture, which leaves 1 to 7.
    Push("avatarStore", {{"gifts", Prices({-5, 100, 200, 300, 400, 500, 600, 700, 800, 900})}});
    Step(0.1);
    Seat(1)->OnGiftClick();
    Step(0.5);
    std::vector<int> ids;
    for (GiftRend* cell : GiftScreen::Inst()->cells()) ids.push_back(cell->data().id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // The selection made on opening falls on the first cell offered, here gift 1, and not on gift
    // 0.
    EXPECT_TRUE(GiftScreen::Inst()->cells()[0]->isSelect());
    GiftScreen::Inst()->OnUIBtnClick("close");
    Step(0.5);

    // An answer without "gifts" clears the prices instead of keeping the earlier ones.
    Push("avatarStore", {{"avatars", Json::array()}});
    Step(0.1);
    Seat(1)->OnGiftClick();
    Step(0.5);
    GiftScreen& empty = *GiftScreen::Inst();
    EXPECT_TRUE(empty.cells().empty());
    const std::size_t sent = socket.Requests().size();
    // With no cells nothing is selected, so the send must not go out.
    empty.OnUIBtnClick("send");
    EXPECT_EQ(socket.Requests().size(), sent);
}

TEST_F(TableSocial, AGiftToAllFliesToEverySeatTheSendersOwnIncluded) {
    Snapshot(Seats(4), 4);
    // "from" and "to" are both seat 2, yet "all" makes four flights, one for each seat.
    Push("buyGift", {{"from", 2}, {"gift", 3}, {"to", 2}, {"type", "all"}});
    Step(0.1);
    EXPECT_EQ(Flights(), 4);
    // By 0.6 after the push the flights are over, and the seats show the gift.
    Step(0.5);
    EXPECT_EQ(Flights(), 0);
    for (int si = 0; si < 4; ++si) EXPECT_TRUE(ShowsGift(si, 3)) << si;
}

TEST_F(TableSocial, AGiftToOneSeatLeavesTheLatestShownAndStrayGiftsFlyNowhere) {
    Snapshot(Seats(3), 4);
    Push("buyGift", {{"from", 0}, {"gift", 1}, {"to", 2}, {"type", "one"}});
    Step(0.6);
    Push("buyGift", {{"from", 1}, {"gift", 6}, {"to", 2}, {"type", "one"}});
    // Short enough to catch the second gift in the air, while the first has already landed and
    // left no flight behind.
    Step(0.2);
    EXPECT_EQ(Flights(), 1);
    Step(0.4);
    EXPECT_TRUE(ShowsGift(2, 6));
    // The sender's own seat must not take the picture of a gift meant for another.
    EXPECT_FALSE(Seat(1)->parts().giftIcon->sprite() == graphics.pictures().Find("Gift/6"));

    Push("buyGift", {{"from", 3}, {"gift", 2}, {"to", 1}, {"type", "one"}});  // no sender seat
    Push("buyGift", {{"from", 0}, {"gift", 2}, {"to", 3}, {"type", "one"}});  // no receiver seat
    // The pictures run from 0 to 7, so 8 is the first index with none, and "all" must not start a
    // flight for it either.
    Push("buyGift",
         {{"from", 0}, {"gift", 8}, {"to", 1}, {"type", "all"}});  // beyond the catalogue
    Step(0.1);
    EXPECT_EQ(Flights(), 0);
    EXPECT_TRUE(ShowsGift(2, 6));
}

// The pickers, the gift screen and the flights, for the gallery.
class TableSocialGallery : public TableSocial {
  protected:
    TableSocialGallery() { galleryOnly = true; }
};

TEST_F(TableSocialGallery, PickersGiftScreenAndFlights) {
    std::vector<SeatPlan> seats = Seats(4);
    seats[1].name = "Maximiliano Fernández-Castellanos";
    Snapshot(seats, 4);
    table().OnPlayingOptionClick("chat");
    Step(0.8);
    Shoot("chat-default");
    ChatUI::Inst()->onCloseScreen();
    Step(0.6);
    Push("RML", {{"MessageList",
                  {"Well played, that was a really close round", "Hurry up please", "Thanks", "Wow",
                   "Sorry, my connection is slow", "One more game?", "Great meld",
                   "See you tomorrow", "Lucky draw", "Bye"}}});
    Step(0.1);
    table().OnPlayingOptionClick("chat");
    Step(0.8);
    Shoot("chat-long-list");
    ChatUI::Inst()->onCloseScreen();
    Step(0.6);
    Push("RML", {{"MessageList", Json::array()}});
    Step(0.1);
    table().OnPlayingOptionClick("chat");
    Step(0.8);
    Shoot("chat-empty");
    ChatUI::Inst()->onCloseScreen();
    Step(0.6);

    table().OnPlayingOptionClick("emoji");
    Step(0.8);
    Shoot("emoji");
    EmojiChatUI::Inst()->onCloseScreen();
    Step(0.6);

    Seat(1)->OnGiftClick();
    // Catches the screen part way through its opening; the next step lets it finish.
    Step(0.2);
    Shoot("gift-opening");
    Step(0.4);
    GiftScreen::Inst()->cells()[4]->OnBuy();
    Shoot("gift-screen");
    GiftScreen::Inst()->OnUIBtnClick("close");
    Step(0.6);

    // The three shots fall 0.1, 0.25 and 0.75 after this push: just started, under way and landed.
    Push("buyGift", {{"from", 1}, {"gift", 5}, {"to", 1}, {"type", "all"}});
    Step(0.1);
    Shoot("gift-flight-start");
    Step(0.15);
    Shoot("gift-flight-middle");
    Step(0.5);
    Shoot("gift-flight-landed");

    // The phrase list was emptied above, so it is filled again before the relay, whose index 1
    // then means "Better Luck Next Time".
    Push("RML", {{"MessageList", {"Hi All", "Better Luck Next Time"}}});
    Push("COR", {{"type", "chat"}, {"index", 1}, {"si", 1}});
    Push("COR", {{"type", "emoji"}, {"index", 4}, {"si", 2}});
    Step(0.5);
    Shoot("seat-chat-emoji");

    Push("avatarStore", {{"gifts", Json::array()}});
    Step(0.1);
    Seat(2)->OnGiftClick();
    Step(0.6);
    Shoot("gift-screen-empty");
}

}  // namespace
}  // namespace corvanta::testing
