/*
 * Builds the pill on a result screen that says whether a revealed shoe passed its check, and the
 * panel that opens from it. Add reads the verdict once to pick colours, sign and text, then hands
 * the check to the component, which keeps it for later. A tap runs OpenDetails, which asks the
 * same check for its explanation and lays the commitment, salt and shoe down the panel from a
 * falling top line.
 */
#include "client/table/screen/shuffle_mark.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/look/ui/theme.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

constexpr engine::Vec2 kDetailsSize{940, 600};
constexpr engine::gfx::Color kGreen = engine::gfx::Color::Rgb(0x2e9e5b);
constexpr engine::gfx::Color kRed = engine::gfx::Color::Rgb(0xc0392b);

// Two spaces go before a code once there is text, so "A" and "B" become "A  B"; an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) text += (text.empty() ? "" : "  ") + code;
    return text;
}

// A small heading and its value under it, left-aligned across the details panel.
void Field(engine::Node& panel, const std::string& heading, const std::string& value, float top,
           float valueHeight) {
    const float width = kDetailsSize.x - 80;
    auto& title = ui::Label(panel, "<b>" + heading + "</b>", {width, 26}, 20, ui::kPanelText,
                            engine::gfx::HAlign::Left);
    // `top` is the upper edge of the pair and positions are centres. With top 150 and a value
    // height of 24, the heading is centred at 137 and the value, 2 units below it, at 110.
    title.node().SetLocalPosition({0, top - 13, 0});
    auto& text = ui::Label(panel, value, {width, valueHeight}, 18, ui::kPanelText,
                           engine::gfx::HAlign::Left);
    text.node().SetLocalPosition({0, top - 28 - valueHeight / 2, 0});
}

}  // namespace

ShuffleMark::ShuffleMark(const engine::gfx::Pictures& pictures, ShuffleCheck check,
                         engine::Node& detailsParent)
    : pictures_(pictures), check_(std::move(check)), detailsParent_(detailsParent) {}

ShuffleMark& ShuffleMark::Add(engine::Node& parent, const engine::gfx::Pictures& pictures,
                              ShuffleCheck check, engine::Node& detailsParent) {
    // Read before the check is moved into the component further down; `check` must not be used
    // after that move.
    const bool ok = check.verified();
    engine::Node& node = parent.AddChild("ShuffleMark");
    node.SetSize(ShuffleMark::kSize);
    auto& pill = node.AddComponent<engine::gfx::Image>(pictures.Find("Ui/panel"),
                                                       engine::gfx::ImageType::Sliced);
    pill.SetColor(ok ? kGreen : kRed);
    engine::Node& disc = node.AddChild("Sign");
    disc.SetSize({32, 32});
    disc.SetLocalPosition({-ShuffleMark::kSize.x / 2 + 26, 0, 0});
    auto& dot = disc.AddComponent<engine::gfx::Image>(pictures.Find("Ui/circle"));
    dot.SetColor(ui::kLightText);
    // Leaves the tap to the pill beneath, whose node carries the button.
    dot.SetRaycastTarget(false);
    ui::Label(disc, ok ? "<b>✓</b>" : "<b>!</b>", {32, 32}, 22, ok ? kGreen : kRed);
    auto& caption =
        ui::Label(node, std::string("<b>") + (ok ? kVerified : kFailed) + "</b>",
                  {ShuffleMark::kSize.x - 56, ShuffleMark::kSize.y}, 20, ui::kLightText);
    caption.node().SetName("Caption");
    caption.node().SetLocalPosition({22, 0, 0});
    ShuffleMark& mark = node.AddComponent<ShuffleMark>(pictures, std::move(check), detailsParent);
    node.AddComponent<engine::gfx::Button>().onClick().AddListener([&mark] { mark.OpenDetails(); });
    return mark;
}

// The static strings let this return a reference that outlives the call.
const std::string& ShuffleMark::caption() const {
    static const std::string verified = kVerified;
    static const std::string failed = kFailed;
    return check_.verified() ? verified : failed;
}

void ShuffleMark::OpenDetails() {
    engine::Node* parent = detailsParent_.get();
    // Does nothing once the parent is gone or while a popup is still open. Closing destroys the
    // popup, which empties the handle, so a later tap can open a new one.
    if (!parent || details_.get()) return;
    ui::PopupParts popup = ui::Popup(*parent, pictures_, caption(), kDetailsSize);
    popup.root.SetName("ShuffleDetails");
    details_ = engine::Handle<engine::Node>(popup.root);
    engine::Handle<engine::Node> root(popup.root);
    popup.close.onClick().AddListener([root] {
        if (engine::Node* node = root.get()) engine::Destroy(*node);
    });
    engine::Node& panel = popup.panel;
    auto& explain = ui::Label(panel, check_.Explain(), {kDetailsSize.x - 80, 56}, 20,
                              check_.verified() ? kGreen : kRed);
    explain.node().SetLocalPosition({0, kDetailsSize.y / 2 - 110, 0});
    float top = kDetailsSize.y / 2 - 150;
    Field(panel, "Commitment sent with the deal (SHA-256)",
          check_.commitment.empty() ? "None was sent." : check_.commitment, top, 24);
    top -= 70;
    // Without a reveal there is no salt or shoe to read, so the panel ends here and the checking
    // instructions are left out too.
    if (!check_.reveal) {
        Field(panel, "Shoe revealed after the round", "None was revealed.", top, 24);
        return;
    }
    Field(panel, "Salt", check_.reveal->salt, top, 24);
    top -= 70;
    Field(panel,
          "Shoe revealed after the round, in dealing order (" +
              std::to_string(check_.reveal->shoe.size()) + " cards)",
          Joined(check_.reveal->shoe), top, 190);
    auto& how = ui::Label(panel,
                          "Anyone can check: the SHA-256 of the salt followed by \":\" and each "
                          "card's code, in this order, is the commitment.",
                          {kDetailsSize.x - 80, 50}, 18, ui::kPanelText);
    how.node().SetLocalPosition({0, -kDetailsSize.y / 2 + 45, 0});
}

}  // namespace corvanta
