/*
 * Declares the row for one chat partner and the function that builds it under a list node. The
 * screen passes the picked row to SelectCell on its rows, and a row compares that pointer with
 * itself to choose its look. Message rows also read from here, taking the partner's picture from
 * the selected row.
 */
#pragma once

#include <string>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/component.hpp"

namespace engine::gfx {
class Image;
class Text;
}  // namespace engine::gfx

namespace corvanta {

class PrivateChat;

// The row holds these as plain pointers and deletes none of them. picture must be set, because
// picture() dereferences it without a check.
struct ChatBuddiesParts {
    engine::gfx::Image* Bg = nullptr;
    IMGLoader* picture = nullptr;
    engine::gfx::Text* name = nullptr;
    engine::Node* greenObj = nullptr;
    engine::Node* redObj = nullptr;
};

// One chat partner: picture, name, online marks and a background that is selected, normal or
// marks an unread message.
class ChatBuddiesRend : public engine::Component {
  public:
    enum class Look { Selected = 0, Normal = 1, Unread = 2 };  // "BgSprites"

    ChatBuddiesRend(PrivateChat& screen, ChatBuddiesParts parts) : screen_(screen), parts_(parts) {}

    void Init(const msg::ChatPartner& data);
    void OnClick();
    // The handler of the screen's selection: only `selected` looks selected.
    void SelectCell(const ChatBuddiesRend* selected) { setSelect(selected == this); }
    bool isSelect() const { return isSelect_; }
    void setSelect(bool selected);

    // The screen matches this against the ids of an incoming message and sends it when it asks for
    // a page or posts a text.
    const std::string& id() const { return _id; }
    const std::string& userName() const { return userName_; }
    const std::string& pp() const { return pp_; }
    Look look() const { return look_; }
    const IMGLoader& picture() const { return *parts_.picture; }

  private:
    void SetLook(Look look);

    PrivateChat& screen_;
    ChatBuddiesParts parts_;
    std::string _id;
    std::string userName_;
    std::string pp_;
    bool isSelect_ = false;
    Look look_ = Look::Normal;
};

ChatBuddiesRend& MakeChatBuddiesRend(engine::Node& parent, PrivateChat& screen,
                                     const engine::gfx::Pictures& pictures,
                                     const PictureServices& services, float width);

}  // namespace corvanta
