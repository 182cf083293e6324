#pragma once

#include <optional>
#include <string>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine::gfx {
class Text;
}

namespace corvanta {

// A friend request (kind 0) or a table invitation (kind 1) sliding in from the top edge; it
// answers with one tap or hides by itself after 11 s. Each arrival makes its own banner.
class FriendsRequestCell : public engine::Component {
  public:
    static constexpr int kFriendRequest = 0;
    static constexpr int kTableInvitation = 1;

    FriendsRequestCell(const engine::gfx::Pictures& pictures, PictureServices services, int kind);

    void Init(const msg::IncomingRequest& data, int kind);
    void onBuddyOptionClick(const std::string& key);

    const std::string& text() const;
    const std::string& entryAmountText() const;
    engine::Node& panel() const { return *panelRect_; }

  protected:
    void Awake() override;

  private:
    engine::Routine HideAfter(double seconds);
    void Hide();

    const engine::gfx::Pictures& pictures_;
    PictureServices services_;
    int kind_;
    engine::Node* panelRect_ = nullptr;
    engine::Node* panelRectRef_ = nullptr;
    engine::Vec3 originalPos_;
    engine::gfx::Text* inviteTxt_ = nullptr;
    engine::gfx::Text* entryAmountTxt_ = nullptr;
    IMGLoader* picture_ = nullptr;
    std::string senderUser_;
    std::string s_;
    std::string id_;  // "_id"
    std::string tableId_;
    bool hiding_ = false;
};

}  // namespace corvanta
