/*
 * Builds the avatar store popup, fills its grid and closes it again. Awake makes the panel, then
 * SetUI creates one cell per catalogue entry, moves those not for sale to the front and calls
 * LayOut, which places cells by child order. renderList_ keeps the order of creation and the
 * grid's children the order shown, so the two can differ.
 */
#include "client/social/profile/avatar_ui.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/look/ui/placement.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/profile/avatar_rend.hpp"
#include "client/social/profile/profile_ui.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {

namespace {
constexpr engine::Vec2 kPanelSize{1100, 620};
constexpr float kGap = 12;
}  // namespace

AvatarUI& OpenAvatarStore(engine::Node& parent, ProfileUI& profile) {
    return parent.AddChild("AvatarUI").AddComponent<AvatarUI>(profile);
}

void AvatarUI::Awake() {
    engine::Node& root = node();
    ui::FullCanvas(root);
    ui::PopupParts parts = ui::Popup(root, profile_.pictures(), "AVATARS", kPanelSize);
    ui_ = &parts.root;
    popup_ = &parts.panel;
    parts.close.onClick().AddListener([this] { OnAvatarBtnClick("close"); });
    root.AddComponent<engine::gfx::BackCloser>([this] { OnAvatarBtnClick("close"); });
    grid_ = &parts.panel.AddChild("grid");
    ui::Place(*grid_, 0, -30);

    popup_->SetLocalScale({0.001f, 0.001f, 1});
    engine::Tween::Scale(*popup_, {1, 1, 1}, 0.4).SetEase(engine::Ease::OutBack);
    ui_->GetComponent<engine::gfx::CanvasGroup>()->SetAlpha(0);
    engine::Tween::Fade(*ui_, 1, 0.2);
    SetUI();
}

// Needs the grid made by Awake. It appends to renderList_ and the grid without clearing either, so
// it is meant to run once per store.
void AvatarUI::SetUI() {
    const engine::gfx::Pictures& pictures = profile_.pictures();
    const std::vector<AvatarVO> list =
        BuildAvatarVoList(GS::Inst()->state().avatarPrices, pictures.Folder("Avatar"),
                          pictures.Find("Profile/default"));
    for (const AvatarVO& vo : list) {
        AvatarRend& cell = grid_->AddChild("AvatarRend").AddComponent<AvatarRend>(*this);
        cell.setDetails(vo);
        // With A owned, B for sale and C owned, this list stays A, B, C while the grid ends as C,
        // A, B.
        renderList_.push_back(&cell);
        // Owned avatars go to the front, each later one ahead of the earlier.
        if (cell.avatarVO().state != AvatarStat::Buy) cell.node().SetAsFirstSibling();
    }
    LayOut();
}

void AvatarUI::LayOut() {
    const std::size_t count = grid_->childCount();
    // Rounds up: 15 cells in 7 columns give (15 + 6) / 7 = 3 rows.
    const std::size_t rows = (count + kColumns - 1) / kColumns;
    const float pitchX = AvatarRend::kWidth + kGap;
    const float pitchY = AvatarRend::kHeight + kGap;
    // Centres the grid on its node: columns run from -444 to 444, and three rows sit at 226, 0 and
    // -226. With no cells, rows - 1 wraps round, but the loop then never uses top.
    const float left = -pitchX * (kColumns - 1) / 2;
    const float top = pitchY * static_cast<float>(rows - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const auto column = static_cast<float>(i % kColumns);
        const auto row = static_cast<float>(i / kColumns);
        ui::Place(grid_->child(i), left + column * pitchX, top - row * pitchY);
    }
}

std::vector<AvatarRend*> AvatarUI::shownOrder() const {
    std::vector<AvatarRend*> order;
    for (std::size_t i = 0; i < grid_->childCount(); ++i)
        order.push_back(grid_->child(i).GetComponent<AvatarRend>());
    return order;
}

void AvatarUI::UpdateStatus() {
    // Gives each cell its own details again; neither the sibling order nor the layout is redone
    // here.
    for (AvatarRend* cell : renderList_) cell->setDetails(cell->avatarVO());
}

void AvatarUI::OnAvatarBtnClick(const std::string& key) {
    // The close button and the back closer both arrive here, so closing_ lets just the first one
    // through.
    if (key != "close" || closing_) return;
    closing_ = true;
    GS& gs = *GS::Inst();
    gs.PlaySFX(0);
    ui_->GetComponent<engine::gfx::CanvasGroup>()->SetInteractable(false);
    engine::Tween::Scale(*popup_, {0.001f, 0.001f, 1}, 0.2).SetEase(engine::Ease::InBack);
    // The fade outlasts the 0.2 shrink, so the node is destroyed after both. The session is looked
    // up again because it may have ended meanwhile.
    engine::Tween::Fade(*ui_, 0, 0.4).OnComplete([this] {
        GS* session = GS::Inst().get();
        if (session && session->Draw(10) <= 3 && session->hooks().showAd)
            session->hooks().showAd(false);
        engine::Destroy(node());
    });
}

}  // namespace corvanta
