#pragma once
// Tweens of values between a start read from a getter and an end, eased over seconds. A tween knows
// nothing of its target: it drives the setter, and SetLink ties it to the target's life.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/detail/TweenNodePool.h"
#include "engine/tween/detail/TweenValues.h"
#include "engine/tween/detail/ValueTween.h"

namespace engine {

class Tween {
public:
    // The value type a member getter reads.
    template <class Target, class Getter>
    using MemberValue = std::remove_cvref_t<std::invoke_result_t<Getter, Target&>>;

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

    // Tweens a property of a scene object, component or transform through its member getter and setter
    // (say &Transform::LocalScale and &Transform::SetLocalScale), linked to the target so that it dies with it.
    template <class Target, class Getter, class Setter>
    requires detail::TweenValue<MemberValue<Target, Getter>>
    static TweenHandle To(Target& target, Getter getter, Setter setter, MemberValue<Target, Getter> end,
                          float duration) {
        using Node = detail::MemberTween<Target, MemberValue<Target, Getter>, Getter, Setter>;
        TweenHandle tween = Register(detail::MakeTweenNode<Node>(target, getter, setter, end, duration));
        tween.SetLink(target);  // keeps every call away from a destroyed target
        return tween;
    }

private:
    static TweenHandle Register(std::shared_ptr<detail::TweenNode> node);
};

}  // namespace engine
