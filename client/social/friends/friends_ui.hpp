#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "client/net/dispatch/screen_ports.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/single_instance.hpp"

namespace engine::gfx {
class Button;
class InputField;
class ScrollRect;
class Text;
}  // namespace engine::gfx

namespace corvanta {

class FriendsCell;

// What the friends screen asks of the dashboard that opened it.
struct FriendsHooks {
    std::function<bool()> rewardedVideoReady;
    std::function<void(std::function<void()> completed)> showRewardedVideo;
    // The dashboard's own routine: waits for the link, then sends the request.
    std::function<void(const std::string& userId)> sendFriendRequest;
};

// The friends screen: online and all friends, blocked players, friend requests and the search
// by name, one tab each; every list comes from the server.
class FriendsUI : public engine::SingleInstance<FriendsUI>, public FriendsPort {
  public:
    static constexpr std::array<const char*, 5> kTabs = {"online", "allfriend", "block", "request",
                                                         "addfriend"};
    static constexpr float kRowHeight = 84;

    FriendsUI(const engine::gfx::Pictures& pictures, PictureServices services, FriendsHooks hooks);

    void InitList(const std::vector<msg::Buddy>& data) override;
    void showSearchFriends(const std::vector<msg::Buddy>& data) override;
    void updateBtns(int index);
    void onBuddieOptionCLick(const std::string& key);
    void onSearchOptions(const std::string& key);
    void OpenScreen(bool open);

    // After a row's action destroyed it: the tab's empty message when no row is left.
    void RowGone();

    const std::string& currentStatus() const { return currentStatus_; }
    std::vector<FriendsCell*> rows() const;  // the rows shown, top to bottom
    bool noDataShown() const;
    const std::string& message() const;
    bool searchShown() const;
    bool searchButtonShown() const;
    bool clearButtonShown() const;
    bool tabInteractable(std::size_t i) const;
    engine::gfx::InputField& searchField() const { return *searchField_; }
    const FriendsHooks& hooks() const { return hooks_; }
    engine::Node& popup() const { return *popup_; }

  protected:
    void Awake() override;
    void Start() override { OpenScreen(true); }

  private:
    void BuildTabs(engine::Node& panel);
    void BuildSearch(engine::Node& panel);
    void BuildList(engine::Node& panel);
    void ClearRows();
    FriendsCell& AddRow();
    void ResetSearch();
    void Layout();

    const engine::gfx::Pictures& pictures_;
    PictureServices services_;
    FriendsHooks hooks_;
    std::string currentStatus_ = "allfriend";
    std::array<engine::gfx::Button*, 5> optionsImgs_{};
    std::array<engine::gfx::Text*, 5> optionsTxts_{};
    engine::Node* popup_ = nullptr;
    engine::Node* searchRow_ = nullptr;
    engine::gfx::InputField* searchField_ = nullptr;
    std::array<engine::Node*, 2> searchBtns_{};  // search, clear
    engine::Node* noDataObj_ = nullptr;
    engine::gfx::Text* msgText_ = nullptr;
    engine::gfx::ScrollRect* scroll_ = nullptr;
    engine::Node* buddieParent_ = nullptr;
    bool closing_ = false;
};

}  // namespace corvanta
