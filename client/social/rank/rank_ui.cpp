/*
 * Builds and runs the leaderboard pop-up. Awake makes the widgets of both views, and Init then
 * fills, shows and hides them for each answer. A tab press only sends a request and leaves the
 * view alone; the answer comes back through Init, which records the type being shown. For the
 * all-time view Init works out where the player's own row lies, and Update compares that with the
 * scroll position to choose a pinned copy. Closing slides the panel out and destroys the node
 * after a delay.
 */
#include "client/social/rank/rank_ui.hpp"

#include <algorithm>

#include "client/look/ui/blocks.hpp"
#include "client/look/ui/list_parts.hpp"
#include "client/net/protocol/requests.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/rank/rank_cell.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/particles.hpp"
#include "engine/gfx/widgets/recycled_list.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

constexpr engine::Vec2 kPanelSize{1080, 680};
constexpr engine::Vec2 kViewportSize{960, 400};
constexpr float kViewportY = -100;
constexpr float kOffScreenX = -engine::kCanvasSize.x;
constexpr std::array<const char*, 3> kTabCaptions = {"TODAY", "WEEKLY", "ALL TIME"};
constexpr engine::gfx::Color kSelectedTab = ui::kGold;  // "selectedTab"

// An unknown type gives 3, one past the last tab, so Init then leaves all three tabs pressable and
// none gold.
std::size_t TabIndex(const std::string& type) {
    const auto at = std::find(RankUI::kTabs.begin(), RankUI::kTabs.end(), type);
    return static_cast<std::size_t>(at - RankUI::kTabs.begin());
}

std::string EmptyText(const std::string& type) {
    if (type == "TodayTop3") {
        return "Oops! Look like there are no players available on Today's TOP 3 Positions, Please "
               "check "
               "again later.";
    }
    if (type == "WeeklyTop3") {
        return "Oops! Look like there are no players available on Weekly's TOP 3 Positions, Please "
               "check "
               "again later.";
    }
    return "Oops! Look like there are no players available on rank, Please check again later.";
}

std::string RankingText(const std::string& type) {
    if (type == "TodayTop3") return "Top performers by games won today";
    if (type == "WeeklyTop3") return "Top performers by games won in week";
    return "Top performers by games won all time";
}

}  // namespace

RankUI::RankUI(const engine::gfx::Pictures& pictures, PictureServices services)
    : pictures_(pictures), services_(std::move(services)) {}

// Start slides in the panel that is placed off screen here. Init, Update and the getters use the
// pointers set here unchecked, so this has to run before them.
void RankUI::Awake() {
    const ui::FadingPanelParts frame =
        ui::FadingPanel(node(), pictures_, "LEADERBOARD", kPanelSize);
    engine::Node& panel = frame.panel;
    panel.SetName("Popup");
    panel.SetLocalPosition({kOffScreenX, 0, 0});
    popup_ = &panel;
    frame.close.onClick().AddListener([this] { OnUIBtnClick("close"); });
    node().AddComponent<engine::gfx::BackCloser>([this] { OnUIBtnClick("close"); });
    BuildTabs(panel);
    rankingTxt_ = &ui::Label(panel, "", {900, 34}, 22, engine::gfx::Color::Rgb(0x5b6470));
    rankingTxt_->node().SetLocalPosition({0, 162, 0});
    BuildTopThree(panel);
    BuildAllTime(panel);
}

void RankUI::BuildTabs(engine::Node& panel) {
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        engine::gfx::Button& tab =
            ui::TextButton(panel, pictures_, kTabCaptions[i], {240, 60}, ui::ButtonStyle::Blue);
        tab.node().SetName(kTabs[i]);
        tab.node().SetLocalPosition({(static_cast<float>(i) - 1) * 260, 222, 0});
        const std::string key = kTabs[i];
        tab.onClick().AddListener([this, key] { OnUIBtnClick(key); });
        Tabs_[i] = &tab;
        TabTxts_[i] = tab.node().GetComponentInChildren<engine::gfx::Text>();
    }
}

// Slots 0 to 2 are cards at x = -310, 0 and 310; slot 3 is a list-style row below them. Init fills
// the slots by the same index.
void RankUI::BuildTopThree(engine::Node& panel) {
    engine::Node& top = panel.AddChild("Top3");
    top.SetSize({kPanelSize.x, 460});
    top.SetLocalPosition({0, -100, 0});
    top3_ = &top;
    for (std::size_t i = 0; i < 3; ++i) {
        RankCell& card = MakeTopCard(top, pictures_, services_);
        card.node().SetLocalPosition({(static_cast<float>(i) - 1) * 310, 80, 0});
        topCells_[i] = &card;
    }
    RankCell& fourth = MakeRankRow(top, pictures_, services_, kViewportSize.x);
    fourth.node().SetLocalPosition({0, -160, 0});
    topCells_[3] = &fourth;
    // Shares its parent with the cells, so Init can copy a cell's local position straight onto it.
    engine::Node& sparkle = top.AddChild("MyRankingSystem");
    sparkle.SetSize(engine::kCanvasSize);
    sparkle.AddComponent<engine::gfx::Particles>(pictures_.Find("Ui/spark"));
    sparkle.SetActive(false);
    myRankingSystem_ = &sparkle;

    engine::Node& empty = panel.AddChild("Top3Empty");
    empty.SetSize({860, 300});
    empty.SetLocalPosition({0, -60, 0});
    emptyText_ = &ui::Label(empty, "", {820, 200}, ui::kBodyTextSize);
    top3Empty_ = &empty;
}

void RankUI::BuildAllTime(engine::Node& panel) {
    engine::Node& all = panel.AddChild("All");
    all.SetSize(kViewportSize);
    all.SetLocalPosition({0, kViewportY, 0});
    All_ = &all;
    const ui::ScrollListParts rows = ui::ScrollList(all, "Viewport", kViewportSize, {0, 0, 0});
    engine::Node& viewport = rows.viewport;
    viewport_ = &viewport;
    scroll_ = &rows.scroll;
    list_ = &viewport.AddComponent<engine::gfx::RecycledList>();
    list_->Setup(
        *scroll_, kRowHeight,
        [this](engine::Node& parent) -> engine::Node& {
            return MakeRankRow(parent, pictures_, services_, kViewportSize.x - 20).node();
        },
        [this](engine::Node& row, int index) {
            const msg::RankedPlayer& player = leaderboardData_.at(static_cast<std::size_t>(index));
            // A row's place is its position in the list, except for the own row appended last,
            // which is not in the list's order and keeps the server's rank.
            const bool appended =
                ownAppended_ && static_cast<std::size_t>(index) + 1 == leaderboardData_.size();
            row.GetComponent<RankCell>()->Init(appended ? player.rank : index + 1, player);
        });
    // The pins lie flush with the viewport's edges: (400 - 80) / 2 puts their centres at y = 160
    // and -160. They are children of All, not of the scrolled content, so scrolling does not move
    // them.
    for (std::size_t k = 0; k < yourRanks_.size(); ++k) {
        RankCell& pin = MakeRankRow(all, pictures_, services_, kViewportSize.x - 20);
        pin.node().SetName(k == 0 ? "YourRankTop" : "YourRankBottom");
        pin.node().SetLocalPosition(
            {0, (k == 0 ? 1.f : -1.f) * (kViewportSize.y - kRowHeight) / 2, 0});
        yourRanks_[k] = &pin;
    }
}

// Closing is one-way: closing_ is never reset, so a second close during the animation neither
// restarts it nor shows a second ad.
void RankUI::OpenScreen(bool open) {
    if (open) {
        engine::Tween::Fade(node(), 1, 0.3);
        engine::Tween::MoveLocal(*popup_, {0, 0, 0}, 0.4);
        return;
    }
    if (closing_) return;
    closing_ = true;
    GS& gs = *GS::Inst();
    gs.PlaySFX(0);
    engine::Tween::MoveLocal(*popup_, {kOffScreenX, 0, 0}, 0.3).SetEase(engine::Ease::InExpo);
    engine::Tween::Fade(node(), 0, 0.4);
    // Works as a timer: the setter does nothing, and 0.5 outlasts both the 0.3 slide and the 0.4
    // fade, so the node is not destroyed in the middle of either.
    engine::Tween::Value(node(), 0, 1, 0.5, [](float) {}).OnComplete([this] {
        GS& session = *GS::Inst();
        session.showAd(session.state().myProfile.adsPanel.leaderboard);
        engine::Destroy(node());
    });
}

// Takes a tab's type or "close". The event and the sound come first, so they also happen for the
// tab already shown. currentType_ names the old view until Init runs with the answer, so the early
// return stops only a request for what is on screen.
void RankUI::OnUIBtnClick(const std::string& key) {
    GS& gs = *GS::Inst();
    gs.CustomeEvents(key);
    gs.PlaySFX(0);
    if (key == currentType_) return;
    if (key == "close") {
        OpenScreen(false);
        return;
    }
    request::Request ask;
    if (key == "TodayTop3") {
        ask = request::TodayTop3();
    } else if (key == "WeeklyTop3") {
        ask = request::WeeklyTop3();
    } else if (key == "AllleaderBoard") {
        ask = request::AllLeaderboard();
    } else {
        return;
    }
    if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
    gs.Send(ask);
}

// Can run again on an open screen, so it first resets what the last answer left: tabs, visible
// parts, texts, pins and the own row's place. The all-time branch then fills the list and returns;
// the code after it serves the four top slots.
void RankUI::Init(const std::string& type, const msg::Leaderboard& data) {
    const std::string& me = GS::Inst()->state().myProfile.id_;
    currentType_ = type;
    const std::size_t open = TabIndex(type);
    for (std::size_t i = 0; i < Tabs_.size(); ++i) {
        Tabs_[i]->SetInteractable(i != open);
        TabTxts_[i]->SetColor(i == open ? kSelectedTab : ui::kLightText);
    }
    const bool allTime = type == "AllleaderBoard";
    All_->SetActive(allTime);
    top3_->SetActive(!allTime && !data.topUsers.empty());
    // An all-time answer with no rows and no own row is as empty as a bare top-three answer.
    top3Empty_->SetActive(data.topUsers.empty() && (!allTime || data.ownUser.id.empty()));
    emptyText_->SetText(EmptyText(type));
    rankingTxt_->SetText(RankingText(type));
    for (RankCell* pin : yourRanks_) pin->node().SetLocalScale({0, 0, 0});
    view_ = -1;
    // Infinity stands for no known own row. It would pass the bottom-pin test in Update, so
    // pinsOn_ is what keeps the pins away when the player has no row.
    MyY_ = std::numeric_limits<float>::infinity();

    if (allTime) {
        leaderboardData_ = data.topUsers;
        // Checked before anything is appended, so ownAppended_ is set only when the received list
        // itself lacks the player.
        const bool listed = std::any_of(leaderboardData_.begin(), leaderboardData_.end(),
                                        [&](const msg::RankedPlayer& p) { return p.id == me; });
        for (RankCell* pin : yourRanks_) pin->Init(data.ownUser.rank, data.ownUser);
        // An answer without the player's own row has nothing to pin or append.
        const bool hasOwn = !data.ownUser.id.empty();
        ownAppended_ = hasOwn && !listed;
        if (ownAppended_) leaderboardData_.push_back(data.ownUser);
        const auto own = std::find_if(leaderboardData_.begin(), leaderboardData_.end(),
                                      [&](const msg::RankedPlayer& p) { return p.id == me; });
        if (own != leaderboardData_.end()) {
            // The distance from the first row's top edge to the own row's top edge: index 7 gives
            // 7 * 80 = 560.
            MyY_ = static_cast<float>(own - leaderboardData_.begin()) * kRowHeight;
        }
        pinsOn_ = hasOwn || listed;
        scroll_->content()->SetLocalPosition({0, kViewportSize.y / 2, 0});
        // The callback that fills a row reads leaderboardData_ and ownAppended_, so both are final
        // before the list gets its new count.
        list_->SetCount(static_cast<int>(leaderboardData_.size()));
        list_->Refresh();
        return;
    }
    bool found = false;
    myRankingSystem_->SetActive(false);
    for (std::size_t i = 0; i < topCells_.size(); ++i) {
        engine::Node& cell = topCells_[i]->node();
        // A player already found among the first three needs no row of their own, so the fourth
        // slot is hidden even if a fourth entry came.
        if (i == 3 && found) {
            cell.SetActive(false);
            break;
        }
        cell.SetActive(i < data.topUsers.size());
        if (i >= data.topUsers.size()) continue;
        if (i < 3) {
            topCells_[i]->Init(static_cast<std::int32_t>(i + 1), data.topUsers[i]);
        } else {
            // A card's rank is its slot, but the fourth entry need not be fourth in the ranking,
            // so it shows the rank sent with it.
            topCells_[i]->Init(data.topUsers[i].rank, data.topUsers[i]);
        }
        if (data.topUsers[i].id == me) {
            found = i < 3;
            myRankingSystem_->SetActive(true);
            engine::gfx::EmitSettings sparks;
            sparks.minAngle = 30, sparks.maxAngle = 150, sparks.size = 18;
            myRankingSystem_->SetLocalPosition(cell.localPosition());
            myRankingSystem_->GetComponent<engine::gfx::Particles>()->Emit(30, sparks);
        }
    }
}

// Y is how deep the viewport's bottom edge lies in the content, and REFY is a point 70 into the
// 80-high own row. For index 9, MyY_ is 720 and REFY is 790. At the list's start Y is 400, so the
// bottom pin shows until Y passes 790, when less than 10 of the row is cut off. The top pin shows
// once Y passes 400 + 790 = 1190, when less than 10 of it is left.
void RankUI::Update() {
    if (!All_->activeSelf()) return;
    view_ = -1;
    const engine::Rect view = viewport_->localRect();
    const engine::Node& content = *scroll_->content();
    const engine::Rect c = content.localRect();
    const float travel = (content.localPosition().y + c.y + c.h) - (view.y + view.h);
    const float Y = travel + view.h;
    const float REFY = MyY_ + 70;
    if (pinsOn_ && Y <= REFY) {
        view_ = 1;
    } else if (pinsOn_ && Y > view.h + REFY) {
        view_ = 0;
    }
    for (std::size_t k = 0; k < yourRanks_.size(); ++k) {
        engine::Node& pin = yourRanks_[k]->node();
        const bool show = static_cast<int>(k) == view_;
        // Pins are hidden by scale, which is also what pinShown reads. Comparing the scale first
        // means a pin is touched only when it has to change.
        if (show && pin.localScale().x != 1) {
            pin.SetLocalScale({1, 1, 1});
            yourRanks_[k]->updateAlpha(1);
        } else if (!show && pin.localScale().x != 0) {
            pin.SetLocalScale({0, 0, 0});
            yourRanks_[k]->updateAlpha(0);
        }
    }
}

bool RankUI::pinShown(int k) const {
    return yourRanks_.at(static_cast<std::size_t>(k))->node().localScale().x == 1;
}
const std::string& RankUI::emptyText() const {
    return emptyText_->text();
}
const std::string& RankUI::rankingText() const {
    return rankingTxt_->text();
}
bool RankUI::top3Shown() const {
    return top3_->activeSelf();
}
bool RankUI::top3EmptyShown() const {
    return top3Empty_->activeSelf();
}
bool RankUI::allShown() const {
    return All_->activeSelf();
}
bool RankUI::tabInteractable(std::size_t i) const {
    return Tabs_.at(i)->interactable();
}
bool RankUI::sparkleShown() const {
    return myRankingSystem_->activeSelf();
}

// The pins are not among these, as they hang under All rather than under the scrolled content.
std::vector<RankCell*> RankUI::listRows() const {
    return scroll_->content()->GetComponentsInChildren<RankCell>();
}

}  // namespace corvanta
