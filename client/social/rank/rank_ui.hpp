/*
 * Declares the leaderboard screen, a single-instance component that shows one of three rankings at
 * a time. Awake builds the widgets, Start slides the panel in, Init shows an answer, and Update
 * keeps the pins in step with scrolling. The widget pointers are plain observers of nodes in the
 * screen's own tree, and the getters read the screen's state back from those widgets and a few
 * fields.
 */
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/single_instance.hpp"

namespace engine::gfx {
class Button;
class RecycledList;
class ScrollRect;
class Text;
}  // namespace engine::gfx

namespace corvanta {

class RankCell;

// The leaderboard: today's and this week's top three, and the all-time list whose own row stays
// in sight by a pinned copy at the top or bottom edge while the real row is scrolled away.
class RankUI : public engine::SingleInstance<RankUI> {
  public:
    // Each string is a tab's node name, its click key and the type given to Init. The order must
    // match the captions and Tabs_, which are paired with it by index.
    static constexpr std::array<const char*, 3> kTabs = {"TodayTop3", "WeeklyTop3",
                                                         "AllleaderBoard"};
    static constexpr float kRowHeight = 80;

    RankUI(const engine::gfx::Pictures& pictures, PictureServices services);

    // Needs the widgets made by Awake.
    void Init(const std::string& type, const msg::Leaderboard& data);
    void OnUIBtnClick(const std::string& key);
    void OpenScreen(bool open);

    const std::string& currentType() const { return currentType_; }
    int view() const { return view_; }  // -1 no pin, 0 the top pin, 1 the bottom pin
    bool pinShown(int k) const;
    const std::string& emptyText() const;
    const std::string& rankingText() const;
    bool top3Shown() const;
    bool top3EmptyShown() const;
    bool allShown() const;
    const std::vector<msg::RankedPlayer>& leaderboardData() const { return leaderboardData_; }
    RankCell& topCell(std::size_t i) const { return *topCells_.at(i); }
    RankCell& yourRank(std::size_t k) const { return *yourRanks_.at(k); }
    bool tabInteractable(std::size_t i) const;
    bool sparkleShown() const;
    engine::gfx::ScrollRect& scroller() const { return *scroll_; }
    std::vector<RankCell*> listRows() const;  // the rows built and showing, in build order

  protected:
    void Awake() override;
    void Start() override { OpenScreen(true); }
    void Update() override;

  private:
    void BuildTabs(engine::Node& panel);
    void BuildTopThree(engine::Node& panel);
    void BuildAllTime(engine::Node& panel);

    // Held by reference, so the pictures must outlive the screen.
    const engine::gfx::Pictures& pictures_;
    PictureServices services_;
    // Empty until the first Init.
    std::string currentType_;
    std::array<engine::gfx::Button*, 3> Tabs_{};
    std::array<engine::gfx::Text*, 3> TabTxts_{};
    engine::Node* popup_ = nullptr;
    engine::Node* top3_ = nullptr;
    engine::Node* top3Empty_ = nullptr;
    engine::gfx::Text* emptyText_ = nullptr;
    engine::Node* All_ = nullptr;
    engine::gfx::Text* rankingTxt_ = nullptr;
    // Three cards, then one row for a fourth entry.
    std::array<RankCell*, 4> topCells_{};
    // Index 0 is the top pin and 1 the bottom pin, the same numbers view_ uses.
    std::array<RankCell*, 2> yourRanks_{};
    engine::Node* myRankingSystem_ = nullptr;
    engine::gfx::ScrollRect* scroll_ = nullptr;
    engine::gfx::RecycledList* list_ = nullptr;
    engine::Node* viewport_ = nullptr;
    std::vector<msg::RankedPlayer> leaderboardData_;
    int view_ = -1;
    float MyY_ = std::numeric_limits<float>::infinity();
    // True when the last element of leaderboardData_ is the player's own row, added by Init
    // because the received list lacked it.
    bool ownAppended_ = false;
    bool pinsOn_ = false;
    bool closing_ = false;
};

}  // namespace corvanta
