#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ease.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/tween.hpp"
#include "engine/core/vec.hpp"

namespace engine::gfx {

// One step of a clip, played from wherever the previous step left the node.
struct AnimStep {
    enum class Kind { MoveLocal, Scale, RotateLocal, Fade, Wait };
    Kind kind = Kind::Wait;
    Vec3 target;      // position, scale or euler angles
    float alpha = 1;  // fades
    double duration = 0.3;
    Ease ease = Ease::OutExpo;
};
using AnimClip = std::vector<AnimStep>;

// Named clips started by triggers: a routine of this component plays each clip's steps in
// order as tweens of its node. A new trigger, Stop, a step's tween ending early (cancelled
// from outside) or this component's end cuts the clip short, and then its completion
// callback never runs; it runs once the clip plays out. A clip also ends, where it is, when
// the animator is disabled or its node deactivated.
class Animator : public Component {
  public:
    void AddClip(std::string name, AnimClip clip) { clips_[std::move(name)] = std::move(clip); }
    // False when there is no clip of that name.
    bool SetTrigger(const std::string& name, std::function<void()> onComplete = {});
    void Stop();
    bool playing() const { return player_.running(); }

  protected:
    void OnDisable() override { Stop(); }

  private:
    Routine Play(AnimClip clip, std::function<void()> onComplete);
    Tween StartStep(const AnimStep& step);

    std::map<std::string, AnimClip> clips_;
    RoutineHandle player_;
    Tween step_;
};

}  // namespace engine::gfx
