#pragma once

#include <cstdint>

#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

class ChatUI;
class EmojiChatUI;
class GiftScreen;

// Makes the social pop-ups as children of the screen that opens them.
class SocialScreens {
  public:
    explicit SocialScreens(const engine::gfx::Pictures& pictures) : pictures_(pictures) {}

    // One picker of each kind at a time: a second tap while one is open does nothing more.
    void OpenChat(engine::Node& parent) const;
    void OpenEmoji(engine::Node& parent) const;
    // A new gift screen for every tap on a seat's gift button.
    GiftScreen& OpenGift(engine::Node& parent, std::int32_t fromSi, std::int32_t toSi) const;

  private:
    const engine::gfx::Pictures& pictures_;
};

}  // namespace corvanta
