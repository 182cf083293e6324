/*
 * Offers creating or joining a private table, sometimes by way of a rewarded video. Awake builds a
 * plain and a video version of each choice and shows one pair, and a click passes the choice's
 * node name to OnPrivateTableAction. That method either opens the next pop-up at once or waits for
 * the video, and both ways end in OpenPopup, which also closes the chooser.
 */
#include "client/lobby/private_tables/private_table.hpp"

#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/look/lobby_look.hpp"
#include "client/lobby/private_tables/create_table.hpp"
#include "client/lobby/private_tables/join_table.hpp"

namespace corvanta {

using lobby_look::Place;

namespace {

// One choice of the chooser: an icon, a caption button and a line saying what it does.
engine::Node& Choice(engine::Node& panel, const engine::gfx::Pictures& pictures, const char* name,
                     const char* icon, const char* caption, const char* line, float x, bool video) {
    engine::Node& column = panel.AddChild(name);
    column.SetSize({300, 260});
    Place(column, x, -30);
    engine::gfx::Image& picture = ui::Picture(column, pictures, icon, {96, 96});
    picture.SetPreserveAspect(true);
    picture.SetColor(engine::gfx::Color::Rgb(0x1d4f86));
    Place(picture.node(), 0, 70);
    ui::Label(column, line, {290, 56}, ui::kMinTextSize).node().SetLocalPosition({0, -10, 0});
    engine::gfx::Button& button =
        ui::TextButton(column, pictures, caption, {260, 70},
                       video ? ui::ButtonStyle::Gold : ui::ButtonStyle::Green);
    // Awake finds the button by this name to attach the click, so the two must agree.
    button.node().SetName("button");
    Place(button.node(), 0, -90);
    if (video) {
        engine::gfx::Image& mark = ui::Picture(button.node(), pictures, "Icon/video", {34, 34});
        mark.SetPreserveAspect(true);
        mark.SetRaycastTarget(false);
        Place(mark.node(), -100, 3);
    }
    return column;
}

}  // namespace

void PrivateTable::Awake() {
    const engine::gfx::Pictures& pictures = dashboard_.host().pictures();
    ui::PopupParts parts = BuildFrame("PRIVATE TABLE", {760, 440});
    // The plain and video choices share the places -180 and 180, so only one pair may be active at
    // a time. The node names double as the keys OnPrivateTableAction compares.
    createBtn_ = &Choice(parts.panel, pictures, "createTable", "Icon/plus", "CREATE",
                         "Pick the entry, seats and target.", -180, false);
    joinBtn_ = &Choice(parts.panel, pictures, "joinTable", "Icon/key", "JOIN",
                       "Enter the code a friend shared.", 180, false);
    AdCreteaBtn_ = &Choice(parts.panel, pictures, "createTablead", "Icon/plus", "CREATE",
                           "Pick the entry, seats and target.", -180, true);
    AdJoinBtn_ = &Choice(parts.panel, pictures, "joinTablead", "Icon/key", "JOIN",
                         "Enter the code a friend shared.", 180, true);
    for (engine::Node* choice : {createBtn_, joinBtn_, AdCreteaBtn_, AdJoinBtn_}) {
        // The key is copied into the listener because the loop's string is gone by the time of a
        // click.
        const std::string key = choice->name();
        choice->Find("button")->GetComponent<engine::gfx::Button>()->onClick().AddListener(
            [this, key] { OnPrivateTableAction(key); });
    }
    const LaterScreens& later = dashboard_.later();
    // advertsVisible may be unset, and calling an empty std::function throws, so it is tested
    // before the call.
    const bool video =
        later.advertsVisible && later.advertsVisible() && dashboard_.host().state().config_.CTRV;
    AdCreteaBtn_->SetActive(video);
    AdJoinBtn_->SetActive(video);
    createBtn_->SetActive(!video);
    joinBtn_->SetActive(!video);
    OpenScreen(true);
}

void PrivateTable::OnPrivateTableAction(const std::string& key) {
    if (closing()) return;
    const bool create = key == "createTable" || key == "createTablead";
    if (key == "createTable" || key == "joinTable") {
        OpenPopup(create);
        return;
    }
    if (key != "createTablead" && key != "joinTablead") return;
    const LaterScreens& later = dashboard_.later();
    LobbyHost& host = dashboard_.host();
    // Any missing hook or unready video opens the pop-up directly, and the draw is made only when
    // a video could play. With CTRVP at 3, a draw of 2 goes on to the video and a draw of 3 skips
    // it.
    if (!later.rewardedVideoReady || !later.rewardedVideoReady() || !later.showRewardedVideo ||
        host.Draw(10) >= host.state().config_.CTRVP) {
        OpenPopup(create);
        return;
    }
    // The pop-up opens only when the video plays to its end.
    later.showRewardedVideo([handle = engine::Handle<PrivateTable>(this), create] {
        // The chooser may have been closed or destroyed while the video ran, so it is reached
        // through the handle and not through a captured this.
        if (PrivateTable* chooser = handle.get(); chooser && !chooser->closing()) {
            chooser->OpenPopup(create);
        }
    });
}

void PrivateTable::OpenPopup(bool create) {
    // The new pop-up hangs under the dashboard, not under this node, which is destroyed shortly
    // after OpenScreen(false) and would take its children along.
    engine::Node& parent = dashboard_.node();
    if (create) {
        // CreateTable needs init to open, whereas JoinTable opens itself in Awake.
        parent.AddChild("CreateTable").AddComponent<CreateTable>(dashboard_).init();
    } else {
        parent.AddChild("JoinTable").AddComponent<JoinTable>(dashboard_);
    }
    OpenScreen(false);
}

}  // namespace corvanta
