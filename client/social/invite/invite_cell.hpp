#pragma once

#include <string>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/component.hpp"

namespace engine::gfx {
class Button;
class Image;
class Text;
}  // namespace engine::gfx

namespace corvanta {

struct InviteCellParts {
    IMGLoader* picture = nullptr;
    engine::gfx::Text* name = nullptr;
    engine::gfx::Text* chips = nullptr;
    engine::gfx::Button* inviteBtn = nullptr;
    engine::gfx::Image* statusFlag = nullptr;
};

// One friend of the invite screen: picture, name, chips, online colour and the invite button,
// which works once per friend for as long as the screen is open.
class InviteCell : public engine::Component {
  public:
    explicit InviteCell(InviteCellParts parts) : parts_(parts) {}

    void Init(const msg::InviteFriend& data);
    void onSendInvite();

    const std::string& userId() const { return _id; }
    const std::string& userName() const { return userName_; }
    const InviteCellParts& parts() const { return parts_; }

  private:
    InviteCellParts parts_;
    std::string _id;
    std::string userName_;
    std::string pp_;
};

// The row template: `width` wide, InviteUI::kRowHeight high.
InviteCell& MakeInviteCell(engine::Node& parent, const engine::gfx::Pictures& pictures,
                           const PictureServices& services, float width);

}  // namespace corvanta
