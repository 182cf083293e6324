/*
 * Builds the widgets of each overlay onto that overlay's own node and wires them both ways. Button
 * clicks call into the overlay, and the overlay's onChanged copies its current state into the
 * widgets. The refresh closures hold references to the overlay and to widgets under its node, so
 * they must not be called once that node's children are gone. Where a builder ends by calling
 * onChanged, the widgets match the overlay's state from the start.
 */
#include "client/overlays/views/overlay_views.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/look/ui/placement.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/notice_screens.hpp"
#include "client/overlays/preloader.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta::overlay_views {

using engine::gfx::Color;
using engine::gfx::Image;
using engine::gfx::Text;

// Layers go in from back to front: backdrop, plate, spinner, words. The refresh touches neither
// scale nor position, because the preloader shows and hides the whole node by scaling it.
void BuildPreloader(Preloader& preloader, const engine::gfx::Pictures& pictures) {
    engine::Node& node = preloader.node();
    ui::FullCanvas(node);
    Image& backdrop = ui::Fill(node, "Backdrop", Color::Rgb(0x000000, 3));
    // The dim layer alone leaves the screen's own buttons and texts under the spinner's words;
    // the plate gives them a ground of their own.
    Image& plate = ui::Fill(node, "Plate", kLoadingPlate, kLoadingPlateSize);
    // The plate appears and goes with the spinner, so it takes no touches itself; blocking them is
    // left to the full-size backdrop.
    plate.SetRaycastTarget(false);
    Image& spinner = ui::Picture(node, pictures, "Ui/spinner", {72, 72});
    spinner.node().AddComponent<ui::Spin>();
    ui::Place(spinner.node(), 0, 40);
    Text& text = ui::Label(node, "", {1000, 50}, ui::kBodyTextSize, ui::kLightText);
    ui::Place(text.node(), 0, -40);
    preloader.onChanged = [&preloader, &backdrop, &plate, &spinner, &text] {
        backdrop.SetColor(Color::Rgb(0x000000).WithAlpha(preloader.backdropAlpha()));
        spinner.node().SetActive(preloader.spinnerShown());
        plate.node().SetActive(preloader.spinnerShown());
        text.SetText(preloader.text());
    };
    // Runs the refresh once by hand. Without it the spinner and plate would stand visible until
    // the preloader's first change, though its spinner flag starts false.
    preloader.onChanged();
}

void BuildPlayPreloader(PlayPreloader& indicator, const engine::gfx::Pictures& pictures) {
    engine::Node& node = indicator.node();
    node.SetSize({96, 96});
    Image& spinner = ui::Picture(node, pictures, "Ui/spinner", {64, 64});
    spinner.node().AddComponent<ui::Spin>();
    // Only the spinner's own visibility is refreshed here; the indicator scales the parent node
    // itself.
    indicator.onChanged = [&indicator, &spinner] {
        spinner.node().SetActive(indicator.spinnerShown());
    };
    indicator.onChanged();
}

// One set of widgets serves every panel of the alert: the refresh at the end picks the texts and
// switches between a lone OK and the YES and NO pair.
void BuildAlert(AlertUI& alert, const engine::gfx::Pictures& pictures) {
    engine::Node& node = alert.node();
    ui::FullCanvas(node);
    auto& group = node.AddComponent<engine::gfx::CanvasGroup>();
    const engine::Vec2 size{640, 360};
    ui::PopupParts parts = ui::Popup(node, pictures, "ALERT", size);
    parts.close.onClick().AddListener([&alert] { alert.OnAlertBtnClick("close"); });
    // Every panel's close, "NO" and "OK" only close it.
    node.AddComponent<engine::gfx::BackCloser>([&alert] { alert.OnAlertBtnClick("close"); });
    // Looked up before the message and buttons add texts of their own to the panel, so the search
    // can meet only what Popup built. It may find nothing, which is why the refresh tests the
    // pointer.
    Text* title = parts.panel.GetComponentInChildren<Text>();
    Text& message = ui::Label(parts.panel, "", {560, 150}, ui::kBodyTextSize);
    ui::Place(message.node(), 0, 10);
    engine::gfx::Button& ok = ui::TextButton(parts.panel, pictures, "OK", {200, 64});
    ui::Place(ok.node(), 0, -120);
    // YES and NO share OK's row, which works because the refresh never shows them together with
    // it. Centred at -120 and 120 and 200 wide, they leave a gap of 40 between them.
    engine::gfx::Button& yes = ui::TextButton(parts.panel, pictures, "YES", {200, 64});
    ui::Place(yes.node(), -120, -120);
    engine::gfx::Button& no =
        ui::TextButton(parts.panel, pictures, "NO", {200, 64}, ui::ButtonStyle::Red);
    ui::Place(no.node(), 120, -120);
    ok.onClick().AddListener([&alert] { alert.OnAlertBtnClick("close"); });
    no.onClick().AddListener([&alert] { alert.OnAlertBtnClick("close"); });
    yes.onClick().AddListener([&alert] {
        // The keys are copied before any click is handled, so a handler that changes the alert's
        // own list cannot disturb the loop. On the delete panel "delete" goes first, then the
        // listed keys in order.
        const auto actions = alert.confirmActions();
        if (alert.panel() == AlertUI::Panel::Delete) alert.OnAlertBtnClick("delete");
        for (const auto& key : actions) alert.OnAlertBtnClick(key);
    });
    // `title` is captured by value, since it is a local pointer that would dangle if captured by
    // reference. The delete panel uses fixed wording and ignores the alert's title and message.
    alert.onChanged = [&alert, &group, title, &message, &ok, &yes, &no] {
        group.SetAlpha(alert.alpha());
        const bool confirm =
            alert.panel() == AlertUI::Panel::Confirm || alert.panel() == AlertUI::Panel::Delete;
        if (title) {
            title->SetText(alert.panel() == AlertUI::Panel::Delete ? "DELETE ACCOUNT"
                                                                   : alert.title());
        }
        message.SetText(alert.panel() == AlertUI::Panel::Delete
                            ? "Are you sure?\nYour account and chips will be deleted."
                            : alert.message());
        ok.node().SetActive(!confirm);
        yes.node().SetActive(confirm);
        no.node().SetActive(confirm);
    };
    alert.onChanged();
}

// Taps go through the notice to whatever lies under it. The strip is opaque: a text under it
// would read through and mix with the notice's own.
void BuildNotice(SMALL_ALERT& notice, std::function<bool()> tableShown) {
    engine::Node& node = notice.node();
    node.SetSize({900, 64});
    ui::Fill(node, "Strip", kNoticeStrip, {900, 64}).SetRaycastTarget(false);
    Text& text = ui::Label(node, "", {860, 56}, ui::kBodyTextSize, ui::kLightText);
    text.SetRaycastTarget(false);
    notice.onChanged = [&notice, &node, &text, tableShown = std::move(tableShown)] {
        text.SetText(notice.text());
        // The place is chosen anew at each change of the notice, so it follows whichever screen is
        // up at that moment. An empty `tableShown` counts as no table and gives the lower place,
        // -290.
        ui::Place(node, 0, tableShown && tableShown() ? 40.f : -290.f);
    };
    notice.onChanged();
}

// The message and the time start out empty and are filled when the screen first reports a change.
void BuildMaintenance(MaintenanceUI& screen, const engine::gfx::Pictures& pictures) {
    engine::Node& node = screen.node();
    ui::FullCanvas(node);
    ui::Backdrop(node);
    ui::Panel(node, pictures, {760, 400});
    Text& heading = ui::Label(node, "<b>MAINTENANCE</b>", {700, 60}, ui::kTitleTextSize);
    ui::Place(heading.node(), 0, 130);
    Text& message = ui::Label(node, "", {680, 120}, ui::kBodyTextSize);
    ui::Place(message.node(), 0, 30);
    Text& time = ui::Label(node, "", {680, 70}, 48, Color::Rgb(0xb8322a));
    ui::Place(time.node(), 0, -90);
    screen.onChanged = [&screen, &message, &time] {
        message.SetText(screen.msgTxt());
        time.SetText(screen.timeTxt());
    };
}

// The wording is fixed at build time, so a refresh only has to carry the popup's alpha over to the
// group, which fades the backdrop, panel and button together.
void BuildUpdatePrompt(DownloadPopup& popup, const engine::gfx::Pictures& pictures) {
    engine::Node& node = popup.node();
    ui::FullCanvas(node);
    auto& group = node.AddComponent<engine::gfx::CanvasGroup>();
    ui::Backdrop(node);
    ui::Panel(node, pictures, {800, 420});
    Text& heading = ui::Label(node, "<b>UPDATE AVAILABLE</b>", {740, 60}, ui::kTitleTextSize);
    ui::Place(heading.node(), 0, 150);
    Text& message = ui::Label(node, DownloadPopup::kMessage, {720, 200}, ui::kBodyTextSize);
    ui::Place(message.node(), 0, 20);
    engine::gfx::Button& update =
        ui::TextButton(node, pictures, "UPDATE", {260, 70}, ui::ButtonStyle::Gold);
    ui::Place(update.node(), 0, -140);
    update.onClick().AddListener([&popup] { popup.OnUpdateApp(); });
    popup.onChanged = [&popup, &group] { group.SetAlpha(popup.alpha()); };
}

}  // namespace corvanta::overlay_views
