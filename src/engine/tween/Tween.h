#pragma once
// Tweens of values between a start read from a getter and an end, eased over seconds. A tween knows
// nothing of its target: it drives the setter, and SetLink ties it to the target's life.

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween {
public:
    // Tweens from the getter's value (read on the first step after the delay) to `end` over `duration`
    // seconds (negative taken as 0), easing OutQuad unless set. The tween first advances in the frame
    // after the one it was created in, and its last step sets `end` exactly.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                          float duration);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                          float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                          float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                          float duration);
    // Rotations take the shorter arc (spherical interpolation).
    static TweenHandle To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                          Quaternion end, float duration);

private:
    static TweenHandle Register(std::shared_ptr<detail::TweenNode> node);
};

}  // namespace engine
