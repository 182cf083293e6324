#pragma once

#include <string>
#include <vector>

#include "client/social/profile/avatar_catalogue.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

class AvatarRend;
class ProfileUI;

// The avatar store over the profile: every avatar with its price, owned ones first, bought with
// chips or, when free, unlocked by a rewarded video.
class AvatarUI : public engine::SingleInstance<AvatarUI> {
  public:
    static constexpr int kColumns = 7;

    explicit AvatarUI(ProfileUI& profile) : profile_(profile) {}

    void SetUI();
    void UpdateStatus();
    void OnAvatarBtnClick(const std::string& key);

    ProfileUI& profile() const { return profile_; }
    const std::vector<AvatarRend*>& renderList() const { return renderList_; }
    // The cells in the order the grid shows them.
    std::vector<AvatarRend*> shownOrder() const;

  protected:
    void Awake() override;

  private:
    void LayOut();

    ProfileUI& profile_;
    engine::Node* ui_ = nullptr;
    engine::Node* popup_ = nullptr;
    engine::Node* grid_ = nullptr;
    std::vector<AvatarRend*> renderList_;
    bool closing_ = false;
};

// Opens the store as a child of the profile screen.
AvatarUI& OpenAvatarStore(engine::Node& parent, ProfileUI& profile);

}  // namespace corvanta
