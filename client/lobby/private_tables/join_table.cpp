/*
 * Takes a table code and sends it as a join request. Awake builds the field and button and also
 * slides the panel in, so adding the component is enough to open the pop-up. Ending the edit and
 * clicking JOIN both lead to onTableJoin, which sends the code and closes the pop-up.
 */
#include "client/lobby/private_tables/join_table.hpp"

#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/look/lobby_look.hpp"

namespace corvanta {

using lobby_look::Place;

void JoinTable::Awake() {
    LobbyHost& host = dashboard_.host();
    const engine::gfx::Pictures& pictures = host.pictures();
    ui::PopupParts parts = BuildFrame("JOIN TABLE", {720, 420});
    engine::Node& panel = parts.panel;
    ui::Label(panel, "Enter the private table code your friend shared.", {620, 50})
        .node()
        .SetLocalPosition({0, 90, 0});

    engine::Node& box = panel.AddChild("code");
    box.SetSize({420, 64});
    Place(box, 0, 10);
    auto& face = box.AddComponent<engine::gfx::Image>(pictures.Find("Ui/input"),
                                                      engine::gfx::ImageType::Sliced);
    if (!face.sprite()) face.SetColor(engine::gfx::Color::Rgb(0xffffff));
    engine::gfx::Text& text = lobby_look::Heading(box, "", {390, 56}, 30, ui::kPanelText);
    engine::gfx::Text& hint =
        ui::Label(box, "Table code", {390, 56}, 26, engine::gfx::Color::Rgb(0x8a8f98));
    joinCodeField_ = &box.AddComponent<engine::gfx::InputField>(&text, &hint);
    joinCodeField_->SetCharacterLimit(12);
    // Clicking JOIN while typing can end the edit as well as click the button, so onTableJoin has
    // to bear being called twice in a row.
    joinCodeField_->onEndEdit().AddListener([this](const std::string&) { onTableJoin(); });

    engine::gfx::Button& join =
        ui::TextButton(panel, pictures, "JOIN", {260, 76}, ui::ButtonStyle::Gold);
    join.node().SetName("join");
    Place(join.node(), 0, -120);
    join.onClick().AddListener([this] { onTableJoin(); });
    engine::gfx::Image& video = ui::Picture(join.node(), pictures, "Icon/video", {36, 36});
    video.SetPreserveAspect(true);
    video.SetRaycastTarget(false);
    Place(video.node(), -95, 3);
    joinAdObj_ = &video.node();
    joinAdObj_->SetActive(host.state().myProfile.joinTableByWatchAd);

    Open(0.6, 0.4);
    joinCodeField_->SetText("");
}

void JoinTable::onTableJoin() {
    // An empty code leaves the pop-up open for another try. After a send, OpenScreen(false) has
    // set closing(), so the second of two calls stops here and one request goes out.
    if (closing() || joinCodeField_->text().empty()) return;
    LobbyHost& host = dashboard_.host();
    host.CustomeEvents("JoinPrivateTable");
    host.EnablePreloader(10, 1);
    host.Send(request::JoinPrivateTable(joinCodeField_->text()));
    OpenScreen(false);
}

}  // namespace corvanta
