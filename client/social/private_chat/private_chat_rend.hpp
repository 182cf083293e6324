/*
 * Declares the row for one message, which holds a half for each side and shows one of them.
 * MakePrivateChatRend sizes and builds the node, then Init must be called to fill it; the screen
 * reads height() to stack the rows.
 */
#pragma once

#include <string>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/component.hpp"

namespace engine::gfx {
class Text;
}

namespace corvanta {

class ChatBuddiesRend;

// Both halves are filled in by the factory before the component is made, since Init writes to both
// texts whoever sent the message.
struct PrivateChatParts {
    engine::Node* myObj = nullptr;
    engine::gfx::Text* msgText = nullptr;
    IMGLoader* profile = nullptr;
    engine::Node* oppoObj = nullptr;
    engine::gfx::Text* oppoMsgText = nullptr;
    IMGLoader* oppoProfile = nullptr;
};

// One message: the local player's on the right, the partner's on the left.
class PrivateChatRend : public engine::Component {
  public:
    explicit PrivateChatRend(PrivateChatParts parts) : parts_(parts) {}

    // `ownPicture`: the player's picture already shown elsewhere, or null.
    void Init(const msg::ChatMessage& data, const ChatBuddiesRend* selectedBuddies,
              const engine::gfx::SpriteRef& ownPicture);

    // The topmost row's id is the cursor with which the screen asks for older messages.
    const std::string& id() const { return _id; }
    const std::string& text() const { return text_; }
    bool mine() const;
    // Taken from the node's size, so it is valid as soon as the factory returns.
    float height() const;

  private:
    PrivateChatParts parts_;
    std::string _id;
    std::string text_;
};

PrivateChatRend& MakePrivateChatRend(engine::Node& parent, const engine::gfx::Pictures& pictures,
                                     const PictureServices& services, float width,
                                     const std::string& text);

}  // namespace corvanta
