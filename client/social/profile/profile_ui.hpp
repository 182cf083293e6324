#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "client/model/records/player_detail.hpp"
#include "client/net/dispatch/screen_ports.hpp"
#include "client/net/link/pending_calls.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/social/profile/profile_hooks.hpp"
#include "engine/core/single_instance.hpp"

namespace engine::gfx {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::gfx

namespace corvanta {

class GS;

// The parts of the profile's look the screen writes to, made by BuildProfileView.
struct ProfileView {
    engine::Node* ui = nullptr;  // the fading group
    engine::Node* popup = nullptr;
    engine::gfx::Image* levelFill = nullptr;  // `levelSlider`
    engine::gfx::Text* levelBarTxt = nullptr;
    engine::gfx::Text* levelTxt = nullptr;
    engine::gfx::Text* gamePlayed = nullptr;
    engine::gfx::Text* gameWon = nullptr;
    engine::gfx::Text* friendsCountTxt = nullptr;
    engine::gfx::Text* rummyOutTxt = nullptr;
    engine::gfx::Text* goingOutTxt = nullptr;
    engine::gfx::Text* chipsText = nullptr;
    engine::gfx::Text* usernameTxt = nullptr;
    engine::gfx::InputField* nameField = nullptr;
    engine::gfx::Image* editBtnImage = nullptr;
    engine::gfx::Image* picture = nullptr;  // also `sampleProfilePic`, where a crop shows
    IMGLoader* pictureLoader = nullptr;
    engine::Node* btnSave = nullptr;
    engine::Node* btnEditProfile = nullptr;
    engine::Node* AvatarBtn = nullptr;
    engine::Node* btnAdd = nullptr;
    engine::Node* btnAddbyAds = nullptr;
    engine::Node* btnRemove = nullptr;
    // The upload options pop-up inside its fading group.
    engine::Node* profileSelectionRect = nullptr;
    engine::Node* uploadProfilePopup = nullptr;
    std::array<engine::Node*, 3> uploadBtns{};
};

// One player's profile: level, statistics and picture; for another player adding or removing
// the friend; for the own profile of a guest away from a table name editing, the avatar arrows
// and the picture upload options (a photo after one rewarded video per run, or the avatar store).
class ProfileUI : public engine::SingleInstance<ProfileUI>, public ProfilePort {
  public:
    static constexpr float kOffScreenX = -1250;

    ProfileUI(const engine::gfx::Pictures& pictures, PictureServices services, ProfileHooks hooks);

    void Init(const msg::Profile& data);
    void onUIClick(const std::string& key);
    void OnProfileOptionBtnClick(const std::string& key);
    void SaveName() override;
    void OpenProfileScreen(bool open);
    void OpenUploadProfile(bool open);
    // A photo file chosen from the gallery or the camera; an empty path ends the flow.
    void PhotoChosen(const std::filesystem::path& file);
    void UploadProfile(const std::string& url, std::string bytes);
    // Shows the local player's picture reference again, here and on the dashboard.
    void ShowOwnPicture();

    const PlayerDetail& details() const { return details_; }
    const ProfileView& view() const { return view_; }
    const engine::gfx::Pictures& pictures() const { return pictures_; }
    const PictureServices& services() const { return services_; }
    const ProfileHooks& hooks() const { return hooks_; }
    bool isOwn() const { return isOwn_; }
    std::int32_t picCount() const { return picCount_; }
    bool editing() const;
    bool closing() const { return closing_; }
    bool uploadOpen() const { return uploadOpen_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override { uploads_.DropFinished(); }

  private:
    GS& gs() const;
    bool AtTable() const;
    void ShowUploadButtons();
    void ShowEditing(bool editing);
    void StepAvatar(int direction);
    bool Selectable(std::int32_t avatar) const;
    engine::Routine UploadAfterFrame(std::string png);
    void UploadAnswered(const wire::HttpResponse& response);

    const engine::gfx::Pictures& pictures_;
    PictureServices services_;
    ProfileHooks hooks_;
    ProfileView view_;
    PlayerDetail details_;  // `_details`
    PendingCalls uploads_;
    std::mt19937_64 guids_;
    std::int32_t picCount_ = 0;
    bool isOwn_ = false;
    bool uploadOpen_ = false;
    bool closing_ = false;
};

// Builds the profile's look under `ui`'s node and wires its buttons to the screen.
ProfileView BuildProfileView(ProfileUI& ui);

}  // namespace corvanta
