#include "client/social/invite/invite_ui.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/invite/invite_cell.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/input_field.hpp"
#include "engine/gfx/widgets/recycled_list.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;

constexpr engine::Vec2 kPanelSize{680, 640};
constexpr engine::Vec2 kViewportSize{620, 410};
constexpr float kViewportY = -90;
constexpr float kHiddenX = engine::kCanvasSize.x;

}  // namespace

InviteUI::InviteUI(const engine::gfx::Pictures& pictures, PictureServices services)
    : pictures_(pictures), services_(std::move(services)) {}

void InviteUI::Awake() {
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    root.AddComponent<engine::gfx::CanvasGroup>().SetAlpha(0);
    ui::Backdrop(root);
    engine::Node& panel = ui::Panel(root, pictures_, kPanelSize);
    panel.SetName("PanelRect");
    panel.SetLocalPosition({kHiddenX, 0, 0});
    panelRect_ = &panel;
    ui::Title(panel, "INVITE FRIENDS", kPanelSize.x, kPanelSize.y);
    ui::CloseButton(panel, pictures_, kPanelSize).onClick().AddListener([this] {
        onUIClick("close");
    });

    engine::Node& box = panel.AddChild("inviteFriendField");
    box.SetSize({430, 58});
    box.SetLocalPosition({-95, 182, 0});
    auto& face = box.AddComponent<engine::gfx::Image>(pictures_.Find("Ui/input"),
                                                      engine::gfx::ImageType::Sliced);
    if (!face.sprite()) face.SetColor(Color::Rgb(0xffffff));
    engine::gfx::Text& typed =
        ui::Label(box, "", {400, 54}, 24, ui::kPanelText, engine::gfx::HAlign::Left);
    engine::gfx::Text& hint = ui::Label(box, "Friend's name", {400, 54}, 24, Color::Rgb(0x8a8f98),
                                        engine::gfx::HAlign::Left);
    inviteFriendField_ = &box.AddComponent<engine::gfx::InputField>(&typed, &hint);
    inviteFriendField_->SetCharacterLimit(30);
    inviteFriendField_->onEndEdit().AddListener(
        [this](const std::string&) { onUIClick("search"); });
    engine::gfx::Button& search = ui::TextButton(panel, pictures_, "SEARCH", {170, 58});
    search.node().SetName("search");
    search.node().SetLocalPosition({215, 182, 0});
    search.onClick().AddListener([this] { onUIClick("search"); });

    engine::Node& viewport = panel.AddChild("List");
    viewport.SetSize(kViewportSize);
    viewport.SetLocalPosition({0, kViewportY, 0});
    viewport.AddComponent<engine::gfx::Image>().SetColor(Color::Rgb(0x000000, 18));
    viewport.AddComponent<engine::gfx::RectMask>();
    scroll_ = &viewport.AddComponent<engine::gfx::ScrollRect>();
    engine::Node& content = viewport.AddChild("Content");
    content.SetPivot({0.5f, 1});
    content.SetSize({kViewportSize.x, 0});
    content.SetLocalPosition({0, kViewportSize.y / 2, 0});
    scroll_->SetContent(&content);
    list_ = &viewport.AddComponent<engine::gfx::RecycledList>();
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
    if (!isOriginal_) {
        isOriginal_ = true;
        originalPos_ = panelRect_->position();
        refPos_ = node().position();
    }
    mainData_ = data;
    viewData_ = data;
    ShowList();
    noBuddyObj_->SetActive(data.empty());
    engine::Tween::Fade(node(), 1, 0.5).SetEase(engine::Ease::OutExpo);
    engine::Tween::Move(*panelRect_, refPos_, 0.5);
}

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
