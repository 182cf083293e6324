#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ease.hpp"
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

// Named clips started by triggers: each plays its steps in order as tweens of this node; a new
// trigger cuts the running clip short. The completion callback runs when a clip plays out.
class Animator : public Component {
  public:
    void AddClip(std::string name, AnimClip clip) { clips_[std::move(name)] = std::move(clip); }
    // False when there is no clip of that name.
    bool SetTrigger(const std::string& name, std::function<void()> onComplete = {});
    void Stop();
    bool playing() const { return !current_.empty(); }
    const std::string& current() const { return current_; }

  private:
    void PlayStep(std::size_t index, std::uint64_t run);

    std::map<std::string, AnimClip> clips_;
    std::string current_;
    std::function<void()> onComplete_;
    std::uint64_t run_ = 0;  // tells the steps of a cut-short clip to stop
    Tween step_;
};

}  // namespace engine::gfx
