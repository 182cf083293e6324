#include "client/app/daily_bonus_answer.hpp"

#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/rewards/wheel/spin_wheel.hpp"
#include "client/table/autoplay/press_button.hpp"
#include "engine/gfx/widgets/button.hpp"

namespace corvanta {
namespace {

// The collect button grows in once the pop-up has slid in; a player presses it when it shows.
bool CollectShown(const engine::Node& popup) {
    for (const engine::gfx::Button* button : popup.GetComponentsInChildren<engine::gfx::Button>()) {
        if (button->node().name() == "collect") return button->node().localScale().x >= 1;
    }
    return false;
}

}  // namespace

bool DailyBonusAnswer::operator()() {
    const DailyBonusUI* bonus = DailyBonusUI::Inst().get();
    if (!bonus) return false;
    if (bonus == collected_ || bonus->wheel().spinning()) return true;
    if (autoplay::PressButton(bonus->node(), "Spin")) return true;
    if (CollectShown(bonus->CollectPopup()) &&
        autoplay::PressButton(bonus->CollectPopup(), "collect")) {
        collected_ = bonus;
    }
    return true;
}

}  // namespace corvanta
