#pragma once

#include <set>
#include <string>
#include <vector>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/single_instance.hpp"

namespace engine::gfx {
class InputField;
class RecycledList;
class ScrollRect;
}  // namespace engine::gfx

namespace corvanta {

class InviteCell;

// The invite screen over the table: the friends who may be invited, a name filter and one
// invite button per friend.
class InviteUI : public engine::SingleInstance<InviteUI> {
  public:
    static constexpr float kRowHeight = 75;

    InviteUI(const engine::gfx::Pictures& pictures, PictureServices services);

    void InitUI(const std::vector<msg::InviteFriend>& data);
    void onUIClick(const std::string& key);
    void CloseUI();

    // Rows are recycled, so the screen remembers whom it invited.
    void Invited(const std::string& userId) { invited_.insert(userId); }
    bool WasInvited(const std::string& userId) const { return invited_.count(userId) > 0; }

    const std::vector<msg::InviteFriend>& viewData() const { return viewData_; }
    std::vector<InviteCell*> rows() const;  // the rows built and showing
    bool listShown() const;
    bool noBuddyShown() const;
    engine::gfx::InputField& filterField() const { return *inviteFriendField_; }
    engine::Node& panel() const { return *panelRect_; }

  protected:
    void Awake() override;

  private:
    void ShowList();

    const engine::gfx::Pictures& pictures_;
    PictureServices services_;
    std::vector<msg::InviteFriend> mainData_;
    std::vector<msg::InviteFriend> viewData_;
    std::set<std::string> invited_;
    engine::gfx::ScrollRect* scroll_ = nullptr;
    engine::gfx::RecycledList* list_ = nullptr;
    engine::Node* listObj_ = nullptr;
    engine::gfx::InputField* inviteFriendField_ = nullptr;
    engine::Node* noBuddyObj_ = nullptr;
    engine::Node* panelRect_ = nullptr;
    engine::Vec3 originalPos_;
    engine::Vec3 refPos_;
    bool isOriginal_ = false;
    bool closing_ = false;
};

}  // namespace corvanta
