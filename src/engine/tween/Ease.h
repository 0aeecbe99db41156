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
    InBack, OutBack, InOutBack,          // overshoot settable, 1.70158 unless set
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// How far the Back curves swing past their ends unless told otherwise (10 % past the end for OutBack).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress of t (clamped to [0, 1]); exactly 0 at t = 0 and exactly 1 at t = 1. The overshoot
// shapes the Back curves only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// A built-in ease or a custom curve given as a function of progress.
class EaseCurve {
public:
    EaseCurve(Ease ease = Ease::Linear) : ease_(ease) {}  // implicit: an Ease reads as its curve
    // A built-in ease with its own overshoot (Back curves; the others ignore it).
    EaseCurve(Ease ease, float overshoot) : ease_(ease), overshoot_(overshoot) {}
    explicit EaseCurve(std::function<float(float)> custom) : custom_(std::move(custom)) {}

    // Eased progress of t in [0, 1]; a custom curve is called as it stands, unclamped.
    float Evaluate(float t) const { return custom_ ? custom_(t) : EaseValue(ease_, t, overshoot_); }

private:
    Ease ease_ = Ease::Linear;
    float overshoot_ = kDefaultOvershoot;
    std::function<float(float)> custom_;
};

}  // namespace engine
