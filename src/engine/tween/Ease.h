#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to eased progress.

#include <functional>

namespace engine {

// The standard Penner curves. In* starts slow, Out* ends slow, InOut* does both.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,          // overshoot 1.70158
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress of t (clamped to [0, 1]); exactly 0 at t = 0 and exactly 1 at t = 1.
float EaseValue(Ease ease, float t);

// A built-in ease or a custom curve given as a function of progress.
class EaseCurve {
public:
    EaseCurve(Ease ease = Ease::Linear) : ease_(ease) {}  // implicit: an Ease reads as its curve
    explicit EaseCurve(std::function<float(float)> custom) : custom_(std::move(custom)) {}

    // Eased progress of t in [0, 1]; a custom curve is called as it stands, unclamped.
    float Evaluate(float t) const { return custom_ ? custom_(t) : EaseValue(ease_, t); }

private:
    Ease ease_ = Ease::Linear;
    std::function<float(float)> custom_;
};

}  // namespace engine
