/*
 * Asks the player for a picture file and hands its path to a callback at most once. Awake tries
 * the desktop dialog from the profile's hook and builds a path field when the hook is unset or
 * gives null. Update polls the dialog, while the field and the buttons go through Choose or
 * Cancel. All of these end in Finish, which destroys the picker.
 */
#include "client/social/profile/gallery_picker.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/look/ui/placement.hpp"
#include "client/social/profile/profile_texts.hpp"
#include "client/social/profile/profile_ui.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/widgets/input_field.hpp"

namespace corvanta {

GalleryPicker& OpenGalleryPicker(engine::Node& parent, ProfileUI& profile, std::string title,
                                 std::string type,
                                 std::function<void(const std::string& path)> chosen) {
    return parent.AddChild("GalleryPicker")
        .AddComponent<GalleryPicker>(profile, std::move(title), std::move(type), std::move(chosen));
}

GalleryPicker::GalleryPicker(ProfileUI& profile, std::string title, std::string type,
                             std::function<void(const std::string& path)> chosen)
    : profile_(profile),
      title_(std::move(title)),
      type_(std::move(type)),
      chosen_(std::move(chosen)) {}

void GalleryPicker::Awake() {
    if (profile_.hooks().fileDialog) {
        dialog_ = profile_.hooks().fileDialog(
            {title_, "PNG or JPEG pictures", {"*.png", "*.jpg", "*.jpeg", "*.PNG", "*.JPG"}});
    }
    // With a dialog in use field_ stays null: Choose then does nothing, and field() must not be
    // called.
    if (!dialog_) BuildPathField();
}

void GalleryPicker::Update() {
    if (!dialog_) return;
    // While Poll has no value the next Update asks again; a value, even an empty path, ends the
    // picker.
    if (std::optional<std::string> path = dialog_->Poll()) Finish(*path);
}

void GalleryPicker::BuildPathField() {
    const engine::gfx::Pictures& pictures = profile_.pictures();
    ui::FullCanvas(node());
    const engine::Vec2 size{760, 400};
    ui::PopupParts parts = ui::Popup(node(), pictures, title_, size);
    parts.close.onClick().AddListener([this] { Cancel(); });
    ui::Place(ui::Label(parts.panel, profile_text::kGalleryStandIn, {660, 70}).node(), 0, 80);

    engine::Node& box = parts.panel.AddChild("path");
    box.SetSize({660, 60});
    ui::Place(box, 0, 0);
    auto& face = box.AddComponent<engine::gfx::Image>(pictures.Find("Ui/input"),
                                                      engine::gfx::ImageType::Sliced);
    if (!face.sprite()) face.SetColor(engine::gfx::Color::Rgb(0xffffff));
    engine::gfx::Text& text =
        ui::Label(box, "", {630, 52}, 22, ui::kPanelText, engine::gfx::HAlign::Left);
    engine::gfx::Text& hint =
        ui::Label(box, "/home/me/Pictures/photo.png", {630, 52}, 22,
                  engine::gfx::Color::Rgb(0x8a8f98), engine::gfx::HAlign::Left);
    field_ = &box.AddComponent<engine::gfx::InputField>(&text, &hint);
    field_->SetCharacterLimit(1024);
    // Ending the edit and pressing OPEN both choose. If one action fires both, done_ drops the
    // second.
    field_->onEndEdit().AddListener([this](const std::string&) { Choose(); });

    engine::gfx::Button& open =
        ui::TextButton(parts.panel, pictures, "OPEN", {240, 70}, ui::ButtonStyle::Gold);
    open.node().SetName("open");
    ui::Place(open.node(), 0, -120);
    open.onClick().AddListener([this] { Choose(); });
    if (profile_.hooks().focus) profile_.hooks().focus(*field_);
}

// The text goes on unchecked. An empty field acts like Cancel, because ProfileUI::PhotoChosen
// ignores an empty path.
void GalleryPicker::Choose() {
    if (field_) Finish(field_->text());
}

void GalleryPicker::Cancel() {
    Finish("");
}

void GalleryPicker::Finish(const std::string& path) {
    if (done_) return;
    // Set before the callback runs, so a callback that leads back here is turned away.
    done_ = true;
    // chosen_ is still read after this call, so the code relies on Destroy leaving the component
    // alive until Finish returns.
    engine::Destroy(node());
    // The callback may close the profile that holds this picker: it runs from a copy, last.
    const std::function<void(const std::string&)> chosen = chosen_;
    if (chosen) chosen(path);
}

}  // namespace corvanta
