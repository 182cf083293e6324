/*
 * Builds the wheel's face in code and runs its spin. A click draws the extra turns and starts a
 * routine that turns the node along the easing curve, reads the segment and prize back from the
 * resting angle, and calls onLanded and then onStopped. SetPrizeText has to run after Awake, which
 * makes the labels, and before the landing, which takes the prize from its list.
 */
#include "client/rewards/wheel/spin_wheel.hpp"

#include <cmath>

#include "client/look/ui/blocks.hpp"
#include "client/model/text/format_number.hpp"
#include "client/rewards/wheel/wheel_math.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/core/tween.hpp"

namespace corvanta {
namespace {

namespace ui = corvanta::ui;
using engine::gfx::Color;
using engine::gfx::Image;

constexpr double kPi = 3.14159265358979323846;

}  // namespace

SpinWheel::SpinWheel(RewardsHost& host) : host_(host) {}

void SpinWheel::Awake() {
    const auto& pictures = host_.pictures();
    engine::Node& wheel = node();
    const float d = 2 * kRadius;
    wheel.SetSize({d, d});
    const float face = d;
    for (std::int32_t k = 0; k < wheel::kSegments; ++k) {
        const double angle = wheel::SegmentDrawAngle(k);
        // A filled disc sweeps clockwise from the top: an eighth of it, turned onto the
        // segment's centre line.
        Image& wedge = ui::Picture(wheel, pictures, "Ui/circle", {face, face});
        wedge.node().SetName("Wedge" + std::to_string(k));
        wedge.SetType(engine::gfx::ImageType::Filled);
        wedge.SetFillMethod(engine::gfx::FillMethod::Radial360);
        wedge.SetFillAmount(1.0f / wheel::kSegments);
        wedge.SetColor(k % 2 == 0 ? Color::Rgb(0xb8322a) : Color::Rgb(0x1e3a8a));
        // Unturned, the wedge runs from 90 down to 45 degrees with its centre at 67.5. Segment 0
        // is turned by 22.5, which centres it on 90.
        wedge.node().SetLocalEulerAngles({0, 0, static_cast<float>(angle - 67.5)});
        // The divider on the segment's clockwise edge.
        engine::Node& divider = wheel.AddChild("Divider" + std::to_string(k));
        divider.SetSize({4, face / 2});
        divider.SetPivot({0.5f, 0});
        // The bar points up (90) and pivots at its lower end: for segment 0 it turns by -22.5 to
        // lie at 67.5.
        divider.SetLocalEulerAngles({0, 0, static_cast<float>(angle - 22.5 - 90)});
        divider.AddComponent<Image>().SetColor(ui::kGold);
    }
    for (std::int32_t k = 0; k < wheel::kSegments; ++k) {
        const double angle = wheel::SegmentDrawAngle(k);
        // The prize, upright when its segment is under the pointer.
        engine::Node& segment = wheel.AddChild("Segment" + std::to_string(k));
        const double rad = angle * kPi / 180;
        const float r = kRadius * 0.66f;
        segment.SetLocalPosition(
            {r * static_cast<float>(std::cos(rad)), r * static_cast<float>(std::sin(rad)), 0});
        segment.SetLocalEulerAngles({0, 0, static_cast<float>(angle - 90)});
        segment.SetSize({150, 56});
        engine::gfx::Text& label = ui::Label(segment, "", {150, 48}, 28, ui::kLightText);
        prizes_Text_[static_cast<std::size_t>(k)] = &label;
    }
}

void SpinWheel::SetPrizeText() {
    prize_ = host_.state().config_.DAILY_BONUS;
    for (std::size_t i = 0; i < prizes_Text_.size(); ++i) {
        prizes_Text_[i]->SetText(
            "<b>" + (i < prize_.size() ? FormatNumber(prize_[i]) : std::string()) + "</b>");
    }
}

void SpinWheel::OnSpinBtnClick() {
    // The spin does not switch the button back on, so the button bars a second spin once
    // `spinning_` has cleared.
    if (spinning_ || (spinBTN && !spinBTN->interactable())) return;
    host_.PlaySFX(0);
    if (spinBTN) spinBTN->SetInteractable(false);
    const std::int32_t turns = 20 + host_.Draw(5);
    // Counted in scaled time: 20 turns give 100 units, 5 s at a speed of 20.
    const double duration = 5.0 * turns;
    StartRoutine(Spin(wheel::SpinAngle(host_.state().bonus_index, turns), duration));
}

engine::Routine SpinWheel::Spin(double turn, double duration) {
    spinning_ = true;
    host_.PlaySFX(5);
    // The turn is added to this, so the server's segment comes up only from a multiple of 360.
    const double start = node().localEulerAngles().z;
    double t = 0;
    while (t < duration) {
        node().SetLocalEulerAngles(
            {0, 0, static_cast<float>(start + wheel::SpinCurve(t / duration) * turn)});
        co_await engine::NextFrame();
        t += time().deltaTime * speed;
    }
    // The curve ends at 1: the wheel rests on the centre of the server's segment.
    const double end = std::fmod(start + turn, 360.0);
    // The loop's last drawn frame falls short of the end, so the resting angle is set outright:
    // 7,470 becomes 270.
    node().SetLocalEulerAngles({0, 0, static_cast<float>(end < 0 ? end + 360 : end)});
    // The state is settled before onLanded, so the callback can read the index and the prize.
    spinning_ = false;
    index_ = wheel::SegmentAt(node().localEulerAngles().z);
    prizeValue_ = static_cast<std::size_t>(index_) < prize_.size()
                      ? prize_[static_cast<std::size_t>(index_)]
                      : 0;
    if (onLanded) onLanded();
    co_await engine::Wait(0.6);
    StopSpinning();
}

void SpinWheel::StopSpinning() {
    if (PIN) {
        const engine::Vec3 s = PIN->localScale();
        // Grows from the current scale, so a second call would enlarge it again.
        engine::Tween::Scale(*PIN, {s.x * 1.9f, s.y * 1.9f, s.z}, 1.5);
    }
    if (onStopped) onStopped();
}

}  // namespace corvanta
