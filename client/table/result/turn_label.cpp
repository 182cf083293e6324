/*
 * Shows a short gold caption that flies to a point and then removes its own node. The text widget
 * is made in Awake(), so the title can be set or read only after that.
 */
#include "client/table/result/turn_label.hpp"

#include "client/look/ui/blocks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

void TurnLabel::Awake() {
    node().SetSize({420, 60});
    text_ = &ui::Label(node(), "", {420, 60}, 40, ui::kGold);
    engine::gfx::TextStyle style = text_->style();
    style.wrap = false;
    text_->SetStyle(style);
    text_->node().SetName("Text");
}

// The label sprites of the design, by index: 1 went out, 2 went out with a rummy-out.
void TurnLabel::SetTitle(int index) {
    // Any index other than `kRummyOut` reads as a plain "OUT!".
    text_->SetText(index == kRummyOut ? "<b>RUMMY OUT!</b>" : "<b>OUT!</b>");
}

const std::string& TurnLabel::title() const {
    return text_->text();
}

void TurnLabel::MoveTransformTarget(float seconds, engine::Vec3 target) {
    // The node may be gone by the time the tween completes, so the callback checks a handle first.
    engine::Handle<engine::Node> self(node());
    engine::Tween::MoveLocal(node(), target, seconds).BindTo(*this).OnComplete([self] {
        if (engine::Node* label = self.get()) engine::Destroy(*label);
    });
}

}  // namespace corvanta
