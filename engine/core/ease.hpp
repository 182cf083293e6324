#pragma once

namespace engine {

// Penner easing curves; back curves overshoot by 1.70158.
enum class Ease {
    Linear,
    InOutSine,
    InExpo,
    OutExpo,
    InBounce,
    OutBounce,
    InBack,
    OutBack,
};

// Progress t in [0, 1] -> eased progress; every curve gives exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
