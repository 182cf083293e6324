/*
 * Runs the invite screen: a panel that slides in from the right with a list of friends and a name
 * filter. InitUI takes the full list into mainData_ and a copy into viewData_; searching rebuilds
 * viewData_ from mainData_, and ShowList brings the recycled rows in line with it. Awake must have
 * run before InitUI, which also records the panel's two resting places. CloseUI slides the panel
 * back and destroys the node after the fade.
 */
#include "client/social/invite/invite_ui.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/look/ui/list_parts.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/invite/invite_cell.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/widgets/recycled_list.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;

constexpr engine::Vec2 kPanelSize{680, 640};
constexpr engine::Vec2 kViewportSize{620, 410};
constexpr float kViewportY = -90;
// One full canvas width to the right of the centre, where the panel waits before InitUI moves it
// in.
constexpr float kHiddenX = engine::kCanvasSize.x;

}  // namespace

InviteUI::InviteUI(const engine::gfx::Pictures& pictures, PictureServices services)
    : pictures_(pictures), services_(std::move(services)) {}

void InviteUI::Awake() {
    const ui::FadingPanelParts frame =
        ui::FadingPanel(node(), pictures_, "INVITE FRIENDS", kPanelSize);
    engine::Node& panel = frame.panel;
    panel.SetName("PanelRect");
    panel.SetLocalPosition({kHiddenX, 0, 0});
    panelRect_ = &panel;
    frame.close.onClick().AddListener([this] { onUIClick("close"); });
    node().AddComponent<engine::gfx::BackCloser>([this] { onUIClick("close"); });

    inviteFriendField_ = &ui::TextField(panel, pictures_, "inviteFriendField", "Friend's name",
                                        {430, 58}, {-95, 182, 0}, 24, 30);
    inviteFriendField_->SetCharacterLimit(30);
    // Ending the edit and pressing SEARCH take the same path, so both may run for one search; the
    // second run gives the same list.
    inviteFriendField_->onEndEdit().AddListener(
        [this](const std::string&) { onUIClick("search"); });
    engine::gfx::Button& search = ui::TextButton(panel, pictures_, "SEARCH", {170, 58});
    search.node().SetName("search");
    search.node().SetLocalPosition({215, 182, 0});
    search.onClick().AddListener([this] { onUIClick("search"); });

    const ui::ScrollListParts rows =
        ui::ScrollList(panel, "List", kViewportSize, {0, kViewportY, 0});
    engine::Node& viewport = rows.viewport;
    scroll_ = &rows.scroll;
    list_ = &viewport.AddComponent<engine::gfx::RecycledList>();
    // The first callback builds a row and the second fills it for an index into viewData_. The
    // checked at() throws on a stale index, so the list's count has to follow each change of
    // viewData_.
    list_->Setup(
        *scroll_, kRowHeight,
        [this](engine::Node& parent) -> engine::Node& {
            return MakeInviteCell(parent, pictures_, services_, kViewportSize.x - 16).node();
        },
        [this](engine::Node& row, int index) {
            row.GetComponent<InviteCell>()->Init(viewData_.at(static_cast<std::size_t>(index)));
        });
    listObj_ = &viewport;

    engine::Node& empty = panel.AddChild("NoBuddy");
    empty.SetSize({600, 200});
    empty.SetLocalPosition({0, kViewportY, 0});
    ui::Label(empty,
              "None of your friends can join right now. Friends who are online and not at a table "
              "show here.",
              {560, 180}, ui::kBodyTextSize);
    noBuddyObj_ = &empty;
}

void InviteUI::InitUI(const std::vector<msg::InviteFriend>& data) {
    node().SetLocalScale({1, 1, 1});
    // Taken on the first call only, while the panel is still off screen. A later call would find
    // it at the centre and lose the place CloseUI slides it back to.
    if (!isOriginal_) {
        isOriginal_ = true;
        originalPos_ = panelRect_->position();
        refPos_ = node().position();
    }
    mainData_ = data;
    viewData_ = data;
    ShowList();
    // Depends on the full data, not on the filter: a search without matches hides the list but
    // does not bring up this message.
    noBuddyObj_->SetActive(data.empty());
    engine::Tween::Fade(node(), 1, 0.5).SetEase(engine::Ease::OutExpo);
    engine::Tween::Move(*panelRect_, refPos_, 0.5);
}

// Scrolls back to the top, as the old offset may lie beyond a shorter list: half the viewport
// height, 205, puts the content's start at the upper edge. Refresh follows the count because a
// filter can swap three friends for three others, leaving the count as it was.
void InviteUI::ShowList() {
    listObj_->SetActive(!viewData_.empty());
    scroll_->content()->SetLocalPosition({0, kViewportSize.y / 2, 0});
    list_->SetCount(static_cast<int>(viewData_.size()));
    list_->Refresh();
}

void InviteUI::onUIClick(const std::string& key) {
    if (key == "search") {
        GS::Inst()->PlaySFX(0);
        const std::string& filter = inviteFriendField_->text();
        if (filter.empty()) {
            viewData_ = mainData_;
        } else {
            viewData_.clear();
            // Starts from mainData_, so a shorter filter brings friends back. The match is
            // case-sensitive and may be anywhere in the name: "an" finds "Dan" but not "Anna".
            for (const msg::InviteFriend& friendRow : mainData_) {
                if (friendRow.un.find(filter) != std::string::npos) viewData_.push_back(friendRow);
            }
        }
        ShowList();
    } else if (key == "close") {
        CloseUI();
    }
}

void InviteUI::CloseUI() {
    // Lets the closing run start once, and only at the scale of 1 that InitUI sets.
    if (closing_ || node().localScale().x != 1) return;
    closing_ = true;
    engine::Tween::Move(*panelRect_, originalPos_, 0.5);
    engine::Tween::Fade(node(), 0, 0.5).SetEase(engine::Ease::OutExpo).OnComplete([this] {
        engine::Destroy(node());
    });
}

std::vector<InviteCell*> InviteUI::rows() const {
    std::vector<InviteCell*> shown;
    for (InviteCell* cell : scroll_->content()->GetComponentsInChildren<InviteCell>()) {
        // Recycled rows can be present but inactive; those are left out.
        if (cell->node().activeSelf()) shown.push_back(cell);
    }
    return shown;
}

bool InviteUI::listShown() const {
    return listObj_->activeSelf();
}
bool InviteUI::noBuddyShown() const {
    return noBuddyObj_->activeSelf();
}

}  // namespace corvanta
