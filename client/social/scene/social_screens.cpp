#include "client/social/scene/social_screens.hpp"

#include "client/social/chat/chat_ui.hpp"
#include "client/social/chat/emoji_chat_ui.hpp"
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

}  // namespace corvanta
