#pragma once

#include <cstdint>
#include <string>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/component.hpp"

namespace engine::gfx {
class Button;
class Text;
}  // namespace engine::gfx

namespace corvanta {

class FriendsUI;

// One player of a friends list as the screen keeps it.
struct buddiesDetail {
    std::int32_t index = 0;  // place in the list, from 1
    std::string _id;
    std::string userName;
    double chips = 0;
    std::string pp;
    std::string s;  // the other party's id in a request
    std::int32_t isOnline = 0;
    bool isBlock = false;

    static buddiesDetail From(const msg::Buddy& buddy, std::int32_t index);
    // The id a row addresses its player by: "s" when given, else "_id".
    const std::string& playerId() const { return s.empty() ? _id : s; }
};

// The buttons of a row, made by its template.
struct FriendsCellParts {
    IMGLoader* picture = nullptr;
    engine::gfx::Text* name = nullptr;
    engine::gfx::Text* chips = nullptr;
    engine::Node* acceptObj = nullptr;
    engine::Node* declineObj = nullptr;
    engine::Node* blockObj = nullptr;
    engine::Node* unblockObj = nullptr;
    engine::Node* removeObj = nullptr;
    engine::Node* notifyObj = nullptr;  // poke
    engine::Node* inviteObj = nullptr;  // send a friend request
    engine::Node* onlineDot = nullptr;
};

// One row of the friends screen: a friend, a blocked player, a request or a search result.
class FriendsCell : public engine::Component {
  public:
    FriendsCell(FriendsUI& screen, FriendsCellParts parts) : screen_(screen), parts_(parts) {}

    void Init(const buddiesDetail& detail);
    // The request tab's look: only accept and decline.
    void ShowAsRequest();
    void OnUIClick(const std::string& key);
    void PokeMe();
    void onProfileOpen();
    void SendInvitation();

    bool isInvite = false;  // a search result
    const buddiesDetail& detail() const { return buddieDetail_; }
    const FriendsCellParts& parts() const { return parts_; }
    std::string name() const;

  private:
    void InvitationSent();

    FriendsUI& screen_;
    FriendsCellParts parts_;
    buddiesDetail buddieDetail_;
};

// The row template: `width` wide, FriendsUI::kRowHeight high.
FriendsCell& MakeFriendsCell(engine::Node& parent, FriendsUI& screen,
                             const engine::gfx::Pictures& pictures, const PictureServices& services,
                             float width);

}  // namespace corvanta
