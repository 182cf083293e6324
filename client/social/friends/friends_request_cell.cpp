/*
 * Shows a banner that slides down from above the canvas with a friend request or a table
 * invitation, and back up after a tap or a timeout. Awake builds the panel in its hidden place for
 * the kind given to the constructor; Init then fills in the message, starts the slide and starts
 * the clock. A tap and the clock both end in Hide, where hiding_ lets the first one through and
 * stops the other. The node destroys itself when the slide out is done.
 */
#include "client/social/friends/friends_request_cell.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/model/text/format_number.hpp"
#include "client/net/protocol/requests.hpp"
#include "client/session/manager/gs.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

constexpr engine::Vec2 kPanelSize{780, 150};
// Shown, the banner's top edge is 12 below the top of the canvas; hidden, its bottom edge is 10
// above it.
constexpr float kShownY = engine::kCanvasSize.y / 2 - kPanelSize.y / 2 - 12;
constexpr float kHiddenY = engine::kCanvasSize.y / 2 + kPanelSize.y / 2 + 10;

}  // namespace

FriendsRequestCell::FriendsRequestCell(const engine::gfx::Pictures& pictures,
                                       PictureServices services, int kind)
    : pictures_(pictures), services_(std::move(services)), kind_(kind) {}

void FriendsRequestCell::Awake() {
    engine::Node& root = node();
    root.SetSize({kPanelSize.x, 1});  // takes no presses beyond its panel
    panelRectRef_ = &root.AddChild("PanelRectRef");
    panelRectRef_->SetLocalPosition({0, kShownY, 0});
    engine::Node& panel = ui::Panel(root, pictures_, kPanelSize);
    panel.SetName("PanelRect");
    panel.SetLocalPosition({0, kHiddenY, 0});
    panelRect_ = &panel;
    // Read while the panel is still hidden, because Hide slides back to this position.
    originalPos_ = panel.position();

    engine::Node& face = panel.AddChild("Picture");
    face.SetSize({96, 96});
    face.SetLocalPosition({-kPanelSize.x / 2 + 70, 0, 0});
    auto& image = face.AddComponent<engine::gfx::Image>(pictures_.Find("Profile/default"));
    engine::gfx::Image& spinner = ui::Picture(face, pictures_, "Ui/spinner", {40, 40});
    spinner.node().SetActive(false);
    picture_ = &face.AddComponent<IMGLoader>(image, &spinner.node(), services_);

    // The kind fixes the layout, the captions and the button keys here, before Init runs. Init
    // must be given the same kind, or the keys would use ids that it did not fill.
    const bool invitation = kind_ == kTableInvitation;
    inviteTxt_ = &ui::Label(panel, "", {390, invitation ? 92.f : 120.f}, 22, ui::kPanelText,
                            engine::gfx::HAlign::Left);
    // An invitation's text is shorter and raised to leave room for the entry line: it spans 64 to
    // -28, and the entry amount starts at -29. A friend request has no entry line, so its text is
    // 120 high and centred.
    inviteTxt_->node().SetLocalPosition({-kPanelSize.x / 2 + 325, invitation ? 18.f : 0.f, 0});
    entryAmountTxt_ = &ui::Label(panel, "", {300, 34}, 22, engine::gfx::Color::Rgb(0x9a6b00),
                                 engine::gfx::HAlign::Left);
    entryAmountTxt_->node().SetLocalPosition({-kPanelSize.x / 2 + 320, -46, 0});
    entryAmountTxt_->node().SetActive(invitation);

    const std::string accept = invitation ? "acceptinvitereq" : "acceptbuddyreq";
    const std::string decline = invitation ? "declineinvitereq" : "declinebuddyreq";
    engine::gfx::Button& yes =
        ui::TextButton(panel, pictures_, invitation ? "JOIN" : "ACCEPT", {160, 56});
    yes.node().SetName("Accept");
    yes.node().SetLocalPosition({kPanelSize.x / 2 - 100, 34, 0});
    yes.onClick().AddListener([this, accept] { onBuddyOptionClick(accept); });
    engine::gfx::Button& no =
        ui::TextButton(panel, pictures_, "DECLINE", {160, 56}, ui::ButtonStyle::Red);
    no.node().SetName("Decline");
    no.node().SetLocalPosition({kPanelSize.x / 2 - 100, -34, 0});
    no.onClick().AddListener([this, decline] { onBuddyOptionClick(decline); });
}

void FriendsRequestCell::Init(const msg::IncomingRequest& data, int kind) {
    // Moves in from the hidden place Awake set, and stores just the ids that the answer to this
    // kind needs.
    kind_ = kind;
    engine::Tween::Move(*panelRect_, panelRectRef_->position(), 0.5);
    picture_->LoadIMG(data.pp, false);
    if (kind == kTableInvitation) {
        // An invitation without a table id is kept with an empty one.
        tableId_ = data.tableId.value_or("");
        // Used twice: as the name in the message and as the sender in the acceptance.
        senderUser_ = data.senderUser;
        inviteTxt_->SetText("<color=black>" + senderUser_ +
                            " </color> your friend want to play <color=black>" + data.txt +
                            " Rummy</color> game with you, Do you want to JOIN?");
        entryAmountTxt_->SetText("Entry: " + FormatNumber(data.bootAmount));
    } else {
        s_ = data.s;
        id_ = data.id;
        inviteTxt_->SetText(data.un + " send you friend request.");
    }
    GS::Inst()->PlaySFX(6);
    StartRoutine(HideAfter(11));
}

engine::Routine FriendsRequestCell::HideAfter(double seconds) {
    // The clock is not stopped by a tap; if the banner is already leaving when it runs out, Hide
    // returns at once.
    co_await engine::Wait(seconds);
    Hide();
}

void FriendsRequestCell::onBuddyOptionClick(const std::string& key) {
    // Ignores taps during the half second of the slide out, so one banner cannot answer twice.
    if (hiding_) return;
    GS& gs = *GS::Inst();
    gs.PlaySFX(0);
    if (key == "acceptbuddyreq" || key == "declinebuddyreq") {
        // Accept and decline share one request, told apart by its first argument.
        gs.Send(request::AnswerFriendRequest(key == "acceptbuddyreq", s_, id_));
    } else if (key == "acceptinvitereq") {
        gs.Send(request::AcceptTableInvitation(senderUser_, tableId_));
    } else {
        engine::LogInfo("Unhandled!!" + key);
    }
    Hide();
}

void FriendsRequestCell::Hide() {
    if (hiding_) return;
    hiding_ = true;
    // Destroying waits for the end of the tween, which still moves a panel under this node.
    engine::Tween::Move(*panelRect_, originalPos_, 0.5).OnComplete([this] {
        engine::Destroy(node());
    });
}

const std::string& FriendsRequestCell::text() const {
    return inviteTxt_->text();
}
const std::string& FriendsRequestCell::entryAmountText() const {
    return entryAmountTxt_->text();
}

}  // namespace corvanta
