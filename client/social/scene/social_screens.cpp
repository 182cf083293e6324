/*
 * Opens the social pop-ups, each as a new child node of the given parent that carries the screen's
 * component. Most screens are single: their Inst() is asked first, and an open one is reused or
 * left alone. Gift screens and request banners are made anew on every call. Where a screen shows
 * data, it is handed over right after the component is added.
 */
#include "client/social/scene/social_screens.hpp"

#include "client/social/chat/chat_ui.hpp"
#include "client/social/chat/emoji_chat_ui.hpp"
#include "client/social/friends/friends_request_cell.hpp"
#include "client/social/friends/friends_ui.hpp"
#include "client/social/gift/gift_screen.hpp"
#include "client/social/invite/invite_ui.hpp"
#include "client/social/private_chat/private_chat.hpp"
#include "client/social/rank/rank_ui.hpp"

namespace corvanta {

void SocialScreens::OpenChat(engine::Node& parent) const {
    if (ChatUI::Inst()) return;
    parent.AddChild("ChatUI").AddComponent<ChatUI>(pictures_);
}

void SocialScreens::OpenEmoji(engine::Node& parent) const {
    if (EmojiChatUI::Inst()) return;
    parent.AddChild("EmojiChatUI").AddComponent<EmojiChatUI>(pictures_);
}

// There is no check for an open screen here, so calls can stack several. The sender's seat goes in
// at construction and the receiver's through OpenScreen.
GiftScreen& SocialScreens::OpenGift(engine::Node& parent, std::int32_t fromSi,
                                    std::int32_t toSi) const {
    GiftScreen& screen = parent.AddChild("GiftScreen").AddComponent<GiftScreen>(pictures_, fromSi);
    screen.OpenScreen(toSi);
    return screen;
}

// Init runs for a new and an open screen alike, which is how a tab's answer reaches the
// leaderboard. When one is open, `parent` is not used.
RankUI& SocialScreens::OpenLeaderboard(engine::Node& parent, const std::string& type,
                                       const msg::Leaderboard& board) const {
    RankUI* screen = RankUI::Inst().get();
    if (!screen) screen = &parent.AddChild("RankUI").AddComponent<RankUI>(pictures_, services_);
    screen->Init(type, board);
    return *screen;
}

FriendsUI& SocialScreens::OpenFriends(engine::Node& parent, const std::vector<msg::Buddy>& buddies,
                                      const FriendsHooks& hooks) const {
    if (FriendsUI* open = FriendsUI::Inst().get()) {
        // An open screen takes only the new list: its tab stays as it is, and `hooks` is ignored
        // in favour of those it was made with.
        open->InitList(buddies);
        return *open;
    }
    FriendsUI& screen =
        parent.AddChild("FriendsUI").AddComponent<FriendsUI>(pictures_, services_, hooks);
    screen.InitList(buddies);
    screen.updateBtns(1);
    return screen;
}

InviteUI& SocialScreens::OpenInvite(engine::Node& parent,
                                    const std::vector<msg::InviteFriend>& friends) const {
    InviteUI* screen = InviteUI::Inst().get();
    if (!screen) screen = &parent.AddChild("InviteUI").AddComponent<InviteUI>(pictures_, services_);
    screen->InitUI(friends);
    return *screen;
}

bool SocialScreens::InviteOpen() {
    return InviteUI::Inst() != nullptr;
}

PrivateChat& SocialScreens::OpenPrivateChat(engine::Node& parent) const {
    if (PrivateChat* open = PrivateChat::Inst().get()) return *open;
    return parent.AddChild("PrivateChat").AddComponent<PrivateChat>(pictures_, services_);
}

// Each request gets its own banner, even while others are showing. The kind is needed twice, when
// the banner is built and again when it is filled.
FriendsRequestCell& SocialScreens::ShowRequestBanner(engine::Node& parent,
                                                     const msg::IncomingRequest& request,
                                                     bool isInvitation) const {
    const int kind =
        isInvitation ? FriendsRequestCell::kTableInvitation : FriendsRequestCell::kFriendRequest;
    FriendsRequestCell& banner = parent.AddChild("FriendsRequestCell")
                                     .AddComponent<FriendsRequestCell>(pictures_, services_, kind);
    banner.Init(request, kind);
    return banner;
}

}  // namespace corvanta
