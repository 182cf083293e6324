#include "client/social/scene/social_screens.hpp"

#include "client/social/chat/chat_ui.hpp"
#include "client/social/chat/emoji_chat_ui.hpp"
#include "client/social/friends/friends_request_cell.hpp"
#include "client/social/gift/gift_screen.hpp"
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

GiftScreen& SocialScreens::OpenGift(engine::Node& parent, std::int32_t fromSi,
                                    std::int32_t toSi) const {
    GiftScreen& screen = parent.AddChild("GiftScreen").AddComponent<GiftScreen>(pictures_, fromSi);
    screen.OpenScreen(toSi);
    return screen;
}

RankUI& SocialScreens::OpenLeaderboard(engine::Node& parent, const std::string& type,
                                       const msg::Leaderboard& board) const {
    RankUI* screen = RankUI::Inst().get();
    if (!screen) screen = &parent.AddChild("RankUI").AddComponent<RankUI>(pictures_, services_);
    screen->Init(type, board);
    return *screen;
}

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
