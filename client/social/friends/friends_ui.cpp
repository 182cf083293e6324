/*
 * Runs the friends screen: five tabs over one scrolling list, plus a search row for finding new
 * friends. A tab press stores its key in currentStatus_ and asks the server for the matching list,
 * or goes straight to InitList for the search tab. InitList and showSearchFriends throw the old
 * rows away and build new ones, with currentStatus_ deciding what InitList makes of its data. Both
 * finish in Layout, which stacks the rows and shows the message when there are none. Rows that
 * remove themselves report through RowGone.
 */
#include "client/social/friends/friends_ui.hpp"

#include <algorithm>

#include "client/look/ui/blocks.hpp"
#include "client/look/ui/list_parts.hpp"
#include "client/net/protocol/requests.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/friends/friends_cell.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;

constexpr engine::Vec2 kPanelSize{1100, 680};
constexpr engine::Vec2 kViewportSize{1000, 420};
// The list spans 115 to -305 in the panel. The search row above it reaches down to 118 and the
// tabs to 192, so moving one means checking the others.
constexpr float kViewportY = -95;
// The panel waits a whole canvas width to the left, and leaves the same way.
constexpr float kOffScreenX = -engine::kCanvasSize.x;
// Matched to kTabs by index, so both arrays must keep the same order.
constexpr std::array<const char*, 5> kTabCaptions = {"ONLINE", "FRIENDS", "BLOCKED", "REQUESTS",
                                                     "ADD FRIENDS"};
constexpr Color kSelectedTab = ui::kGold;  // "selectedTab"

constexpr const char* kSearchHint = "Find your best friend by usernames.";
constexpr const char* kNoRecords = "No Records!";

std::string EmptyMessage(const std::string& tab) {
    if (tab == "online")
        return "Oops! Your friends are not online! or You don't have any friends yet.";
    if (tab == "allfriend") {
        return "You don't have any friends yet. Search for friends by name in the 'Add Friends' "
               "section to start connecting!";
    }
    if (tab == "block") return "Great! You don't have any friends who are blocked.";
    if (tab == "request") return "Oops! You don't have any friend requests yet!";
    // Reached by the search tab and by a status that matches none of the keys above.
    return kSearchHint;
}

void HidePreloader() {
    if (auto preloader = Preloader::Inst()) preloader->DisablePreloader();
}

}  // namespace

FriendsUI::FriendsUI(const engine::gfx::Pictures& pictures, PictureServices services,
                     FriendsHooks hooks)
    : pictures_(pictures), services_(std::move(services)), hooks_(std::move(hooks)) {}

void FriendsUI::Awake() {
    const ui::FadingPanelParts frame = ui::FadingPanel(node(), pictures_, "FRIENDS", kPanelSize);
    engine::Node& panel = frame.panel;
    panel.SetName("Popup");
    panel.SetLocalPosition({kOffScreenX, 0, 0});
    popup_ = &panel;
    // The close button and the back closer take the same path; closing_ in OpenScreen stops a
    // second close.
    frame.close.onClick().AddListener([this] { onBuddieOptionCLick("close"); });
    node().AddComponent<engine::gfx::BackCloser>([this] { onBuddieOptionCLick("close"); });
    BuildTabs(panel);
    BuildList(panel);
    BuildSearch(panel);
}

void FriendsUI::BuildTabs(engine::Node& panel) {
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        engine::gfx::Button& tab =
            ui::TextButton(panel, pictures_, kTabCaptions[i], {196, 60}, ui::ButtonStyle::Blue);
        tab.node().SetName(kTabs[i]);
        // Centres the five tabs around the middle: the positions run -412, -206, 0, 206, 412, with
        // gaps of 10 between tabs 196 wide.
        tab.node().SetLocalPosition({(static_cast<float>(i) - 2) * 206, 222, 0});
        if (auto* caption = tab.node().GetComponentInChildren<engine::gfx::Text>()) {
            caption->SetFontSize(22);
        }
        const std::string key = kTabs[i];
        tab.onClick().AddListener([this, key] { onBuddieOptionCLick(key); });
        optionsImgs_[i] = &tab;
        optionsTxts_[i] = tab.node().GetComponentInChildren<engine::gfx::Text>();
    }
}

void FriendsUI::BuildSearch(engine::Node& panel) {
    engine::Node& row = panel.AddChild("Search");
    row.SetSize({kViewportSize.x, 64});
    row.SetLocalPosition({0, 150, 0});
    searchRow_ = &row;
    searchField_ = &ui::TextField(row, pictures_, "searchField", "Player name", {640, 60},
                                  {-150, 0, 0}, 24, 30);
    searchField_->SetCharacterLimit(30);
    // Finishing the edit starts a search just as the button does; onSearchOptions drops the call
    // when the field is empty or another tab is open.
    searchField_->onEndEdit().AddListener(
        [this](const std::string&) { onSearchOptions("search"); });
    engine::gfx::Button& search = ui::TextButton(row, pictures_, "SEARCH", {200, 60});
    search.node().SetName("search");
    search.node().SetLocalPosition({300, 0, 0});
    search.onClick().AddListener([this] { onSearchOptions("search"); });
    engine::gfx::Button& clear =
        ui::TextButton(row, pictures_, "CLEAR", {200, 60}, ui::ButtonStyle::Red);
    clear.node().SetName("clear");
    // Same place as SEARCH, so one of the two has to be hidden; ResetSearch and onSearchOptions
    // swap them.
    clear.node().SetLocalPosition({300, 0, 0});
    clear.onClick().AddListener([this] { onSearchOptions("clear"); });
    // The order matters: index 0 is the search button and index 1 the clear button wherever this
    // array is used.
    searchBtns_ = {&search.node(), &clear.node()};
    row.SetActive(false);
}

void FriendsUI::BuildList(engine::Node& panel) {
    const ui::ScrollListParts list =
        ui::ScrollList(panel, "Viewport", kViewportSize, {0, kViewportY, 0});
    scroll_ = &list.scroll;
    buddieParent_ = &list.content;

    engine::Node& empty = panel.AddChild("NoData");
    empty.SetSize({860, 200});
    empty.SetLocalPosition({0, kViewportY, 0});
    msgText_ = &ui::Label(empty, "", {820, 180}, ui::kBodyTextSize);
    noDataObj_ = &empty;
}

// Opening just fades and slides the panel in and loads no list; that takes a tab press. Closing
// runs once, slides out, then shows the advert and destroys the screen.
void FriendsUI::OpenScreen(bool open) {
    GS& gs = *GS::Inst();
    if (open) {
        gs.CustomeEvents("Buddies");
        engine::Tween::Fade(node(), 1, 0.3);
        engine::Tween::MoveLocal(*popup_, {0, 0, 0}, 0.4);
        return;
    }
    if (closing_) return;
    closing_ = true;
    gs.PlaySFX(0);
    engine::Tween::MoveLocal(*popup_, {kOffScreenX, 0, 0}, 0.3).SetEase(engine::Ease::InExpo);
    engine::Tween::Fade(node(), 0, 0.3);
    // Serves as a timer: at 0.5 s it outlasts the 0.3 s slide and fade, so the node is destroyed
    // after both have ended.
    engine::Tween::Value(node(), 0, 1, 0.5, [](float) {}).OnComplete([this] {
        GS& session = *GS::Inst();
        session.showAd(session.state().myProfile.adsPanel.buddies);
        engine::Destroy(node());
    });
}

void FriendsUI::updateBtns(int index) {
    for (std::size_t i = 0; i < optionsImgs_.size(); ++i) {
        const bool open = static_cast<int>(i) == index;
        // The open tab cannot be pressed again, which also avoids asking for the same list twice
        // in a row.
        optionsImgs_[i]->SetInteractable(!open);
        optionsTxts_[i]->SetColor(open ? kSelectedTab : ui::kLightText);
    }
}

void FriendsUI::onBuddieOptionCLick(const std::string& key) {
    GS& gs = *GS::Inst();
    // Handled ahead of the lookup, since keys not found in kTabs are ignored.
    if (key == "close") {
        OpenScreen(false);
        return;
    }
    const auto at = std::find(kTabs.begin(), kTabs.end(), key);
    if (at == kTabs.end()) return;
    gs.PlaySFX(0);
    // Set before the request goes out, because InitList reads it to choose how to build the rows.
    currentStatus_ = key;
    const int index = static_cast<int>(at - kTabs.begin());
    updateBtns(index);
    if (key == "addfriend") {
        // The search tab starts empty and needs nothing from the server, so the list is reset at
        // once.
        InitList({});
        return;
    }
    if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
    if (key == "block") {
        gs.Send(request::BlockedList());
    } else if (key == "request") {
        gs.Send(request::FriendRequests());
    } else {
        // The online and all-friends tabs send the same request; InitList filters the answer for
        // the online one.
        gs.Send(request::FriendsList());
    }
}

void FriendsUI::ClearRows() {
    for (std::size_t i = 0; i < buddieParent_->childCount(); ++i) {
        engine::Node& row = buddieParent_->child(i);
        // Rows already marked for destruction are still among the children and are passed over.
        if (row.activeSelf() && !row.destroyRequested()) engine::Destroy(row);
    }
    // Puts the content's top back at the top of the viewport, so a new list does not start
    // scrolled down.
    buddieParent_->SetLocalPosition({0, kViewportSize.y / 2, 0});
}

FriendsCell& FriendsUI::AddRow() {
    // Leaves 10 on each side of the 1000 wide viewport.
    return MakeFriendsCell(*buddieParent_, *this, pictures_, services_, kViewportSize.x - 20);
}

// Builds the rows for the tab in currentStatus_. The search row is hidden first and comes back
// through ResetSearch when the search tab is open. That tab has no branch in the loop, so data
// passed for it makes no rows.
void FriendsUI::InitList(const std::vector<msg::Buddy>& data) {
    ClearRows();
    noDataObj_->SetActive(true);
    HidePreloader();
    searchField_->SetText("");
    searchRow_->SetActive(false);
    msgText_->SetText(EmptyMessage(currentStatus_));
    GS& gs = *GS::Inst();
    std::int32_t index = 0;
    for (const msg::Buddy& buddy : data) {
        // Counted before the online filter, so index is the place in the data and not on screen:
        // if the first friend is offline and the second online, the top row has index 2.
        ++index;
        buddiesDetail detail = buddiesDetail::From(buddy, index);
        if (currentStatus_ == "online") {
            if (detail.isOnline != 1) continue;
            AddRow().Init(detail);
        } else if (currentStatus_ == "allfriend") {
            // The first entry empties the session's friend ids, and each entry then adds its own,
            // so the list is rebuilt and not appended to.
            if (index == 1) gs.state().myFriends.clear();
            AddRow().Init(detail);
            gs.state().myFriends.push_back(detail._id);
        } else if (currentStatus_ == "block") {
            // Forced on, so Init shows UNBLOCK whatever flag the entry came with.
            detail.isBlock = true;
            AddRow().Init(detail);
        } else if (currentStatus_ == "request") {
            FriendsCell& cell = AddRow();
            cell.Init(detail);
            // After Init, which would hide accept and decline again.
            cell.ShowAsRequest();
        }
    }
    if (currentStatus_ == "addfriend") ResetSearch();
    Layout();
}

void FriendsUI::ResetSearch() {
    searchField_->SetText("");
    searchRow_->SetActive(true);
    msgText_->SetText(kSearchHint);
    searchBtns_[0]->SetActive(true);
    searchBtns_[1]->SetActive(false);
}

void FriendsUI::onSearchOptions(const std::string& key) {
    if (key == "search") {
        if (searchField_->text().empty() || currentStatus_ != "addfriend") return;
        if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
        GS::Inst()->Send(request::FindFriendsByName(searchField_->text()));
        // Swapped as soon as the request is sent, without waiting for the answer.
        searchBtns_[0]->SetActive(false);
        searchBtns_[1]->SetActive(true);
    } else if (key == "clear") {
        ClearRows();
        ResetSearch();
        Layout();
    }
}

void FriendsUI::showSearchFriends(const std::vector<msg::Buddy>& data) {
    ClearRows();
    HidePreloader();
    std::int32_t index = 0;
    for (const msg::Buddy& buddy : data) {
        FriendsCell& cell = AddRow();
        // Set before Init, which reads it to show ADD FRIEND in place of the friend buttons.
        cell.isInvite = true;
        cell.Init(buddiesDetail::From(buddy, ++index));
    }
    // Set even when there are results; Layout shows the message just when no row is left.
    msgText_->SetText(kNoRecords);
    Layout();
}

// Called by a row that has marked itself for destruction. When it was the last one, InitList with
// no data brings up the tab's empty message; otherwise the remaining rows close the gap.
void FriendsUI::RowGone() {
    if (rows().empty()) {
        InitList({});
        return;
    }
    Layout();
}

std::vector<FriendsCell*> FriendsUI::rows() const {
    std::vector<FriendsCell*> shown;
    for (std::size_t i = 0; i < buddieParent_->childCount(); ++i) {
        engine::Node& row = buddieParent_->child(i);
        // Leaves out rows that are hidden or on their way out, so counts and layout are right
        // before the engine has removed them.
        if (!row.activeSelf() || row.destroyRequested()) continue;
        if (auto* cell = row.GetComponent<FriendsCell>()) shown.push_back(cell);
    }
    return shown;
}

// Rows stack from the top; the list scrolls when they do not fit.
void FriendsUI::Layout() {
    const std::vector<FriendsCell*> shown = rows();
    float y = 0;
    for (FriendsCell* cell : shown) {
        // y is the total height of the rows above, and half a row more reaches the centre: the
        // third row sits at -2.5 times kRowHeight.
        cell->node().SetLocalPosition({0, -y - kRowHeight / 2, 0});
        y += kRowHeight;
    }
    // The content gets exactly the height of its rows, zero when there are none.
    buddieParent_->SetSize({kViewportSize.x, y});
    noDataObj_->SetActive(shown.empty());
}

bool FriendsUI::noDataShown() const {
    return noDataObj_->activeSelf();
}
const std::string& FriendsUI::message() const {
    return msgText_->text();
}
bool FriendsUI::searchShown() const {
    return searchRow_->activeSelf();
}
bool FriendsUI::searchButtonShown() const {
    return searchBtns_[0]->activeSelf();
}
bool FriendsUI::clearButtonShown() const {
    return searchBtns_[1]->activeSelf();
}
bool FriendsUI::tabInteractable(std::size_t i) const {
    return optionsImgs_.at(i)->interactable();
}

}  // namespace corvanta
